/*
 * Checks how views open, close and hide one another, and how they listen to the back key. Opening
 * a view adds a subscription to the static OnBackButton event and closing it takes one back, so
 * the tests follow the listeners by the event's Count. A small view that counts its closes is used
 * beside the real menu view, whose language, sound, music and notification switches are tested at
 * the end. Some listeners come only with the first frame, so it matters whether a test has run
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ConstPlayerPrefsKeys.h"
#include "engine/Log.h"
#include "persistence/Save.h"
#include "support/ControllerScene.h"
#include "ui/UIAbstractView.h"
#include "ui/UIMenuView.h"

namespace {

// A view that opens the way it is told to, as the game's screens do.
class TestView final : public UIAbstractView {
public:
    explicit TestView(Behaviour behaviour) : m_behaviour(behaviour) {}
    // Counts the calls to Close even when the panel is hidden already, which the panel's state
    // alone could not show.
    int closes = 0;
    void AwakeAction() override {}
    void Open() override { DefaultOpen(m_behaviour); }
    void Close() override {
        ++closes;
        DefaultClose();
    }

private:
    Behaviour m_behaviour;
};

using Behaviour = UIAbstractView::Behaviour;

// The main scene's controller (so the back key reaches the views) and views made on it.
class ViewStackTest : public ::testing::Test {
protected:
    template <class View, class... A>
    View* MakeView(const std::string& name, A&&... args) {
        engine::GameObject* panel = s.scene.CreateGameObject(name);
        // There is no build scope here, so the view wakes inside AddComponent and a TestView is
        // already hidden when it is returned.
        return panel->AddComponent<View>(std::forward<A>(args)...);
    }
    // Calls without a template argument come here, because View cannot be deduced from the
    // arguments. Naming TestView in the body picks the template above and not this overload again.
    TestView* MakeView(const std::string& name, Behaviour behaviour) {
        return MakeView<TestView>(name, behaviour);
    }

    // Comes before log, so what is logged while the scene is constructed is not captured.
    ControllerScene s;
    engine::LogCapture log;
};

TEST_F(ViewStackTest, AViewIsHiddenOnceCreatedAndTheMenuShowsItselfAgain) {
    TestView* shop = MakeView("Shop", Behaviour::InsteadOfCurrent);
    UIMenuView* menu = MakeView<UIMenuView>("Menu");
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_FALSE(shop->isViewDisplayed);
    EXPECT_TRUE(menu->gameObject().activeSelf());
    EXPECT_TRUE(menu->isViewDisplayed);
}

TEST_F(ViewStackTest, OpeningInsteadOfCurrentClosesEveryShownViewAndLogsIt) {
    TestView* menu = MakeView("Menu", Behaviour::InsteadOfCurrent);
    TestView* fridge = MakeView("Fridge", Behaviour::InsteadOfCurrent);
    TestView* shop = MakeView("Shop", Behaviour::InsteadOfCurrent);
    menu->Open();
    fridge->Open();  // closes the menu
    EXPECT_FALSE(menu->gameObject().activeSelf());
    log.Clear();

    shop->Open();
    // Only the fridge is named: its own opening had hidden the menu, and hidden views are passed
    // over.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Close Fridge"});
    EXPECT_FALSE(fridge->gameObject().activeSelf());
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_TRUE(shop->isViewDisplayed);
    EXPECT_EQ(menu->closes, 1) << "a hidden view is not closed again";

    log.Clear();
    shop->Open();  // opening an open view re-runs its opening, closing itself first
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Close Shop"});
    EXPECT_TRUE(shop->gameObject().activeSelf());
}

TEST_F(ViewStackTest, ADisabledViewIsLeftAlone) {
    TestView* playMachine = MakeView("PlayMachine", Behaviour::InsteadOfCurrent);
    TestView* shop = MakeView("Shop", Behaviour::InsteadOfCurrent);
    playMachine->Open();
    // Disabling the component leaves its panel showing, so it is the enabled flag and not the
    // visibility that keeps this view from being closed.
    playMachine->SetEnabled(false);
    shop->Open();
    EXPECT_TRUE(playMachine->gameObject().activeSelf());
    EXPECT_EQ(playMachine->closes, 0);
}

TEST_F(ViewStackTest, OpeningOverCurrentLeavesTheShownViews) {
    TestView* shop = MakeView("Shop", Behaviour::InsteadOfCurrent);
    TestView* newItem = MakeView("NewItem", Behaviour::OverCurrent);
    shop->Open();
    log.Clear();
    newItem->Open();
    // Closing a view that is shown writes a line, so an empty log means that nothing was closed.
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_TRUE(newItem->gameObject().activeSelf());
}

TEST_F(ViewStackTest, OneBackPressClosesEveryOpenView) {
    TestView* shop = MakeView("Shop", Behaviour::InsteadOfCurrent);
    TestView* dialog = MakeView("Dialog", Behaviour::OverCurrent);
    shop->Open();
    dialog->Open();
    // Both views subscribed when they opened, so one press reaches both. Each takes its
    // subscription back while the event is still being raised, and the event must not skip the
    // other because of it.
    s.controller->BackButton();
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_EQ(GameController::OnBackButton.Count(), 0u) << "each close took its subscription back";
}

TEST_F(ViewStackTest, EachOpeningSubscribesTheBackKeyOnceAndEachCloseRemovesOne) {
    TestView* shop = MakeView("Shop", Behaviour::OverCurrent);
    // The count goes 1, 2 with the two openings, 1 after Close and 0 after the back press, which
    // calls Close on a view already hidden and so brings closes to 2.
    shop->Open();
    shop->Open();  // over-current: nothing closes it in between
    EXPECT_EQ(GameController::OnBackButton.Count(), 2u);
    shop->Close();
    EXPECT_EQ(GameController::OnBackButton.Count(), 1u);
    s.controller->BackButton();  // the one left closes the hidden view once more
    EXPECT_EQ(shop->closes, 2);
    EXPECT_EQ(GameController::OnBackButton.Count(), 0u);
}

TEST_F(ViewStackTest, OpenCloseTogglesThePanel) {
    TestView* machine = MakeView("PlayMachine", Behaviour::InsteadOfCurrent);
    machine->OpenClose();
    EXPECT_TRUE(machine->gameObject().activeSelf());
    machine->OpenClose();
    EXPECT_FALSE(machine->gameObject().activeSelf());
    EXPECT_FALSE(machine->isViewDisplayed);
}

TEST_F(ViewStackTest, WithoutTheGameControllerViewsOpenAndCloseButIgnoreTheBackKey) {
    engine::Scene runner("RunnerMiniGame");
    auto* pause = runner.CreateGameObject("Pause")->AddComponent<UIMenuView>();
    IGameController* controller = GameController::_;
    GameController::_ = nullptr;  // as in a mini game's scene
    // A new menu shows itself, so it is closed first; the toggle after it then has to open it.
    pause->Close();
    pause->OpenClose();
    // EXPECT and not ASSERT while the controller is taken away: an ASSERT would leave the test
    // before the pointer is put back.
    EXPECT_TRUE(pause->gameObject().activeSelf());
    GameController::_ = controller;
    EXPECT_EQ(GameController::OnBackButton.Count(), 0u);
    runner.Unload();
}

TEST_F(ViewStackTest, AViewLeavingWithItsSceneWhileOpenNoLongerHearsTheBackKey) {
    {
        engine::Scene old("OldScene");
        auto* shop = old.CreateGameObject("Shop")->AddComponent<TestView>(Behaviour::OverCurrent);
        old.CreateGameObject("Menu")->AddComponent<UIMenuView>();
        old.RunFrame();  // the menu listens from its first frame
        shop->Open();
        shop->Open();
        // One subscription from the menu's first frame and two from the shop's openings. The
        // unload has to remove both of the shop's, not just the latest.
        EXPECT_EQ(GameController::OnBackButton.Count(), 3u);
        old.Unload();
    }
    EXPECT_EQ(GameController::OnBackButton.Count(), 0u);
    s.controller->BackButton();  // would reach destroyed views otherwise
}

TEST_F(ViewStackTest, TheMenuListensToTheBackKeyFromItsFirstFrame) {
    UIMenuView* menu = MakeView<UIMenuView>("Menu");
    // The menu is on screen as soon as it is made, yet it does not hear the back key before a
    // frame has run.
    EXPECT_EQ(GameController::OnBackButton.Count(), 0u);
    s.Frame();
    EXPECT_EQ(GameController::OnBackButton.Count(), 1u);
    s.controller->BackButton();
    EXPECT_FALSE(menu->gameObject().activeSelf());
}

TEST_F(ViewStackTest, TheLanguageButtonCyclesThroughTheSixLanguages) {
    UIMenuView* menu = MakeView<UIMenuView>("Menu");
    s.Frame();  // the game save, and with it the settings store, is held from the first frame
    std::vector<std::string> raised;
    auto token =
        UIMenuView::OnLanguageChange.Add([&](const std::string& lang) { raised.push_back(lang); });
    log.Clear();
    // Six presses go once round the list, from EN back to EN, so the stored code ends where it
    // began.
    for (int press = 0; press < 6; ++press)
        menu->Language();
    // The event is static and the lambda refers to a local vector, so it has to be removed before
    // the test returns.
    UIMenuView::OnLanguageChange.Remove(token);

    const std::vector<std::string> expected = {"ES", "DE", "UA", "RU", "PL", "EN"};
    EXPECT_EQ(raised, expected);
    std::vector<std::string> lines;
    for (const std::string& lang : expected)
        lines.push_back("nextLang = " + lang);
    // Compared as a whole list: each press logs its one line and nothing else.
    EXPECT_EQ(log.Texts(), lines);
    EXPECT_EQ(Save::Prefs()->GetString(ConstPlayerPrefsKeys::LanguageValue), "EN");
}

TEST_F(ViewStackTest, AStoredCodeOutsideTheListStepsToTheFirstLanguage) {
    // Codes are compared exactly, so "es" is as unknown as FR although ES is in the list.
    for (const char* stored : {"FR", "", "es"})
        EXPECT_EQ(UIMenuView::NextLanguage(stored), "EN") << stored;
}

TEST_F(ViewStackTest, SoundAndMusicSwitchesStoreAndAnnounceTheNewValue) {
    UIMenuView* menu = MakeView<UIMenuView>("Menu");
    struct Case {
        // A pointer to the member function lets both switches go through the same steps; the event
        // and the key beside it must belong to the same switch.
        void (UIMenuView::*press)();
        engine::Event<bool>* event;
        const std::string* key;
    };
    const Case cases[] = {
        {&UIMenuView::SoundOnOff, &UIMenuView::OnSwitchSound, &ConstPlayerPrefsKeys::SoundOn},
        {&UIMenuView::MusicOnOff, &UIMenuView::OnSwitchMusic, &ConstPlayerPrefsKeys::MusicOn}};
    for (const Case& c : cases) {
        std::vector<bool> raised;
        auto token = c.event->Add([&](bool on) { raised.push_back(on); });
        (menu->*c.press)();
        // The setting starts as on, so the first press stores false and the second true. The event
        // has to carry the same two values in that order.
        EXPECT_FALSE(Save::Prefs()->GetBool(*c.key)) << *c.key;
        (menu->*c.press)();
        EXPECT_TRUE(Save::Prefs()->GetBool(*c.key)) << *c.key;
        // Removed in each pass, because the vector that the lambda refers to ends with the pass.
        c.event->Remove(token);
        EXPECT_EQ(raised, (std::vector<bool>{false, true})) << *c.key;
    }
}

TEST_F(ViewStackTest, TheNotificationSwitchStoresButAnnouncesNothing) {
    UIMenuView* menu = MakeView<UIMenuView>("Menu");
    int raised = 0;
    // The events of the other two switches are both watched, so a notification press that went out
    // through either of them would be counted.
    auto sound = UIMenuView::OnSwitchSound.Add([&](bool) { ++raised; });
    auto music = UIMenuView::OnSwitchMusic.Add([&](bool) { ++raised; });
    menu->NotificationsOnOff();
    UIMenuView::OnSwitchSound.Remove(sound);
    UIMenuView::OnSwitchMusic.Remove(music);
    EXPECT_FALSE(Save::Prefs()->GetBool(ConstPlayerPrefsKeys::NotificationOn));
    EXPECT_EQ(raised, 0);
}

}  // namespace
