/*
 * A tap only plays the sound and flips the night switch; the picture changes when the switch's
 * event reaches Display, as it does after a tap on the lamp.
 */
#include "room/Window.h"

#include "engine/SpriteRenderer.h"
#include "room/NightSwitch.h"
#include "room/SleepTrigger.h"

void Window::Awake() {
    _sr = GetComponent<engine::SpriteRenderer>();
    SleepTrigger::OnSetPetsSleep.Add(this, &Window::Display);
}

void Window::Start() {
    Display(IsNightInRoom());
}

void Window::OnDestroy() {
    SleepTrigger::OnSetPetsSleep.Remove(this, &Window::Display);
}

void Window::Display(bool isNight) {
    if (_sr) _sr->sprite = isNight ? night : day;
}

void Window::InteractionStart() {
    PlaySound();
    ToggleNightInRoom();
}
