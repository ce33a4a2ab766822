/*
 * Builds a small running game for the tests and drives it frame by frame. The constructor sets
 * process-wide state (log, time, randomness, save folder, notification service) and then wires the
 * scene, so two worlds alive at once would disturb each other. Tests change the inventory or the
 * finger directly, and the effects show in the frames run afterwards. The destructor unloads the
 * scene before it takes the notification service away.
 */
#include "PetWorld.h"

#include <algorithm>

#include "core/AnimalSO.h"
#include "core/ContentLibrary.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "persistence/Save.h"
#include "pets/MovementController.h"
#include "pets/NotificationSheduler.h"
#include "support/FrameDriver.h"

// Turns the finger's state into one call a frame at most. m_pressed remembers who got
// InteractionStart, so the frame after a start gives InteractionInProgress, and a lifted finger or
// a null target gives one InteractionEnd.
void Finger::Update() {
    // An object destroyed under the finger gets no further calls.
    auto alive = [this](InteractableComponent* c) {
        // The pointer is only compared with the scene's current components, not followed, because
        // it may already dangle.
        auto all = scene().FindObjectsOfType<InteractableComponent>(true);
        return c && std::find(all.begin(), all.end(), c) != all.end();
    };
    // Both pointers are checked before either is used. If the pressed object is gone, both become
    // null and the release branch below calls nothing.
    if (!alive(m_pressed)) m_pressed = nullptr;
    if (!alive(target)) target = nullptr;
    if (down && target) {
        if (m_pressed == target)
            target->InteractionInProgress();
        else
            target->InteractionStart();
        m_pressed = target;
        return;
    }
    if (m_pressed) m_pressed->InteractionEnd();
    m_pressed = nullptr;
}

void PlainPetTemplate(engine::GameObject& root) {
    root.AddComponent<PetController>();
    root.AddComponent<MovementController>();
}

// The data path is set before the save state is reset and the notification service is made, and
// all of them before any component exists, so components find them ready.
PetWorld::PetWorld(double now, std::uint32_t seed, std::string dir) : clock(now) {
    engine::Log::SetQuiet(true);
    engine::Time::Reset();
    engine::Random::InitState(seed);
    keepDataDir = !dir.empty();
    // Only a world without a given folder makes a scratch directory. A given one is used in place,
    // so a second world can start from the files of the first.
    if (!keepDataDir) freshDir.emplace("pets");
    dataDir = keepDataDir ? dir : freshDir->string();
    engine::Paths::SetPersistentDataPath(dataDir);
    Save::Reset();
    notificationFile = dataDir + "/notifications.json";
    notifications = std::make_shared<platform::DesktopNotificationService>(notificationFile);
    platform::NotificationService::Set(notifications);
    NotificationSheduler::ResetRun();

    engine::BuildScope build(scene);
    controllerObject = scene.CreateGameObject("GameController");
    night = controllerObject->AddComponent<SleepTrigger>();
    inventory = controllerObject->AddComponent<InventoryController>();
    controller = controllerObject->AddComponent<GameController>();
    manager = controllerObject->AddComponent<PetsManager>();
    species = controllerObject->AddComponent<PetsRepo>();
    species->CatsList = ContentLibrary::Folder<AnimalSO>("Pets/Cats");
    species->DogsList = ContentLibrary::Folder<AnimalSO>("Pets/Dogs");
    finger = scene.CreateGameObject("Input")->AddComponent<Finger>();
    petsPlase = scene.CreateGameObject("Pets");
    manager->petsPlase = petsPlase;
    manager->petTemplate = PlainPetTemplate;
}

// The scene goes first, while its components can still reach the notification service and the save
// folder. Members, the scratch directory among them, are destroyed only after this body.
PetWorld::~PetWorld() {
    scene.Unload();
    platform::NotificationService::Set(nullptr);
    Save::Reset();
    engine::Log::SetQuiet(false);
}

// The wall clock moves first, so components updated in this frame already read the new time.
void PetWorld::Frame(float seconds) {
    clock->Advance(seconds);
    test::RunStandaloneFrame(scene, seconds);
}

void PetWorld::Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i)
        Frame(seconds);
}

// Only the wall clock jumps. Game time moves by the single default frame, which also adds its 1/60
// s to the clock.
void PetWorld::Away(double seconds) {
    clock->Advance(seconds);
    Frame();
}

std::shared_ptr<PetData> PetWorld::Adopt(const std::string& speciesName, const std::string& name) {
    auto pet = std::make_shared<PetData>(speciesName, name, false);
    // Two pets adopted at one clock reading would share an ID.
    while (inventory->petsInventory.count(pet->ID))
        pet->ID += 0.001;
    // The ID is the map's key, so it must be final here. Three pets adopted at reading t get t, t
    // + 0.001 and t + 0.002.
    inventory->petsInventory.emplace(pet->ID, pet);
    return pet;
}

// Returns nullptr when the manager has placed no object for the record, as with an unknown
// species.
PetController* PetWorld::AdoptAndPlace(const std::string& speciesName, const std::string& name) {
    auto record = Adopt(speciesName, name);
    Frame();  // the manager places it
    Frame();  // it starts
    return PetOf(*record);
}

PetController* PetWorld::PetOf(const PetData& record) {
    PetsManager::PlacedPet* placed = manager->FindPlaced(&record);
    return placed ? placed->pet : nullptr;
}

// Makes no interaction call itself; Finger::Update does that when a frame runs.
void PetWorld::Press(InteractableComponent* target) {
    finger->target = target;
    finger->down = true;
}

// The target stays set. Clearing down is enough for the next update to end the press.
void PetWorld::Release() {
    finger->down = false;
}

int PetWorld::PetsInRoom() const {
    return int(petsPlase->childCount());
}

std::shared_ptr<FoodItemSO> PetWorld::Food(PetType kind, float fillValue, const std::string& name) {
    auto food = std::make_shared<FoodItemSO>();
    food->name = name;
    food->foodFor = kind;
    food->fillValue = fillValue;
    food->eatingAnimation = "animations/meal_CatFish";
    return food;
}
