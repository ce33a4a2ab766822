#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "room/RoomLayout.h"
#include "support/RunCommand.h"
#include "support/SaveJsonFixture.h"
#include "support/ScratchDir.h"
#include "support/TestClock.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kNoon = test::kNoon;
constexpr int kWidth = 880, kHeight = 400;  // the whole 22-unit room in view, 40 px a unit

// A screenshot read back, with the pets and droppings told apart by their colours.
struct Shot {
    int w = 0, h = 0;
    std::vector<SDL_Color> pixels;

    static Shot Load(const fs::path& png) {
        Shot shot;
        SDL_Surface* raw = IMG_Load(png.string().c_str());
        if (!raw) return shot;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        shot.w = rgba->w;
        shot.h = rgba->h;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x) {
                const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
                shot.pixels.push_back({p[0], p[1], p[2], p[3]});
            }
        SDL_FreeSurface(rgba);
        return shot;
    }
    using Test = std::function<bool(SDL_Color)>;
    std::vector<SDL_Point> Where(const Test& test) const {
        std::vector<SDL_Point> found;
        for (int i = 0; i < int(pixels.size()); ++i)
            if (test(pixels[std::size_t(i)])) found.push_back({i % w, i / w});
        return found;
    }
    static SDL_FPoint Centre(const std::vector<SDL_Point>& points) {
        SDL_FPoint c{0, 0};
        for (SDL_Point p : points) {
            c.x += float(p.x) / float(points.size());
            c.y += float(p.y) / float(points.size());
        }
        return c;
    }
};

// Colours of the pictures in the room by day, each within a few steps.
bool Near(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) <= 6 && std::abs(c.g - g) <= 6 && std::abs(c.b - b) <= 6;
}
bool Cat(SDL_Color c) {
    return Near(c, 56, 55, 68);  // the black cat's fur in the room's daylight
}
bool Dog(SDL_Color c) {
    return Near(c, 198, 110, 43);  // the shiba's red fur
}
bool Dropping(SDL_Color c) {
    return Near(c, 165, 88, 65);
}
bool Red(SDL_Color c) {
    return c.r > 200 && c.g < 80 && c.b < 80;  // hearts
}
bool BarGreen(SDL_Color c) {
    return Near(c, 67, 184, 92);  // a full need bar of the header
}
constexpr int kHeaderHeight = 60;  // px of the interface's header band at this size

// Whether a pixel of the whole-room shot lies on the play machine's red joystick knob, which is
// not a pet's heart. The knob sits left of the machine's middle, by a share of its height.
bool OnTheMachinesKnob(SDL_Point p) {
    const auto layout = RoomLayout::Shipped();
    const RoomLayout::Spot& machine = layout->SpotOf("PlayMachine");
    const float pixelsPerUnit = float(kHeight) / layout->camera.height;
    const float x = float(kWidth) / 2 + (machine.position.x - 0.12f * machine.size) * pixelsPerUnit;
    const float y = float(kHeight) / 2 - (machine.position.y - layout->camera.y) * pixelsPerUnit;
    return std::hypot(float(p.x) - x, float(p.y) - y) <= 0.3f * pixelsPerUnit;
}

// Pixels of the room below the interface's header, but for the machine's knob.
std::vector<SDL_Point> InRoom(std::vector<SDL_Point> points) {
    std::erase_if(points, [](SDL_Point p) { return p.y < kHeaderHeight || OnTheMachinesKnob(p); });
    return points;
}
std::vector<SDL_Point> InHeader(std::vector<SDL_Point> points) {
    std::erase_if(points, [](SDL_Point p) { return p.y >= kHeaderHeight; });
    return points;
}

// Groups of at least `least` pixels, each within 25 px of the group's first pixel.
std::vector<SDL_FPoint> Groups(const std::vector<SDL_Point>& points, std::size_t least) {
    std::vector<std::vector<SDL_Point>> groups;
    for (SDL_Point p : points) {
        bool placed = false;
        for (auto& g : groups)
            if (std::abs(g.front().x - p.x) < 25 && std::abs(g.front().y - p.y) < 25) {
                g.push_back(p);
                placed = true;
                break;
            }
        if (!placed) groups.push_back({p});
    }
    std::vector<SDL_FPoint> centres;
    for (const auto& g : groups)
        if (g.size() >= least) centres.push_back(Shot::Centre(g));
    return centres;
}

std::vector<SDL_FPoint> Droppings(const Shot& shot) {
    return Groups(shot.Where(Dropping), 25);
}

float Distance(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A saved game with two pets: Tom the cat is hungry, Rex the dog is bored; two droppings wait.
json TwoPetsSave() {
    auto pet = [](const char* species, const char* name, double sated, double happy, double born) {
        return test::Pet({.species = species,
                          .name = name,
                          .born = born,
                          .satedTill = sated,
                          .happyTill = happy,
                          .clearTill = kNoon + 30000,
                          .lastPoo = kNoon - 600,
                          .nextSleepCycle = kNoon - 3600});
    };
    return test::GameSave(
        {pet("BlackCat", "Tom", kNoon - 3600, kNoon + 20000, kNoon - 2 * 86400),
         pet("ShibaDog", "Rex", kNoon + 18000, kNoon + 2000, kNoon - 4 * 86400)},
        {}, 2, kNoon - 3600);  // today's reward claimed this morning: the room is in view
}

// The main scene with the two pets, played by scripts of the game binary: the pets sit, a
// dropping is cleaned, the pets walk, the dog is stroked. The dropping's tap is aimed where an
// earlier run of the same seed showed one away from both pets (the two share the name "Poo");
// the dog is pressed by its name. The bored dog's bubble holds the only red heart in the room.
class PetsScript : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dir / "save.json") << TwoPetsSave().dump();
        const std::string fromJson = std::string(QUILLO_BINARY_DIR) +
                                     "/quillo-save from-json game " + (dir / "save.json").string() +
                                     " " + (dir / "save.svgm").string();
        ASSERT_EQ(std::system(fromJson.c_str()), 0);
    }
    void TearDown() override {
        // Kept for a person to look at when QUILLO_KEEP_SHOTS names a folder.
        if (const char* keep = std::getenv("QUILLO_KEEP_SHOTS"))
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.path().extension() == ".png")
                    fs::copy_file(entry.path(), fs::path(keep) / entry.path().filename(),
                                  fs::copy_options::overwrite_existing);
    }

    std::string Path(const char* name) const { return (dir / name).string(); }
    static std::string Pixel(SDL_FPoint p) {
        return std::to_string(int(std::lround(p.x))) + " " + std::to_string(int(std::lround(p.y)));
    }
    // The middle of the dog's coat; off the picture when the dog is not in view.
    static SDL_FPoint DogIn(const Shot& shot) {
        const std::vector<SDL_Point> coat = shot.Where(Dog);
        if (coat.size() < 100) return {-1, -1};
        return Shot::Centre(coat);
    }
    // The heart of the dog's need bubble, over its head: how many red groups are there.
    static std::size_t HeartsOverTheDog(const Shot& shot) {
        const SDL_FPoint dog = DogIn(shot);
        std::size_t over = 0;
        for (SDL_FPoint heart : Groups(InRoom(shot.Where(Red)), 15))
            over += std::abs(heart.x - dog.x) < 60 && heart.y < dog.y && heart.y > dog.y - 90;
        return over;
    }
    static SDL_FPoint DroppingAwayFromThePets(const Shot& shot) {
        const SDL_FPoint cat = Shot::Centre(shot.Where(Cat));
        const SDL_FPoint dog = DogIn(shot);
        SDL_FPoint best{-1, -1};
        float bestDistance = -1;
        for (SDL_FPoint d : Droppings(shot)) {
            const float nearest = std::min(Distance(d, dog), Distance(d, cat));
            if (nearest > bestDistance) {
                bestDistance = nearest;
                best = d;
            }
        }
        return best;
    }
    // The pets sit; a dropping is tapped; they walk (the wall clock runs 16 times faster).
    std::string Beginning(SDL_FPoint dropping) const {
        return "wait 60\nscreenshot " + Path("shot1_start.png") + "\ntap " + Pixel(dropping) +
               "\nwait 20\nscreenshot " + Path("shot2_cleaning.png") + "\nwait 330\nscreenshot " +
               Path("shot3_walking.png") + "\n";
    }
    // Starts from the two-pet save each time; the same seed makes the same room.
    bool Play(const std::string& script) const {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data" / ".gamefiles");
        fs::copy_file(dir / "save.svgm", dir / "data" / ".gamefiles" / "data.svgm");
        std::ofstream(dir / "script.txt") << script << "quit\n";
        const std::string command =
            std::string(QUILLO_BINARY_DIR) + "/quillo --headless --seed 3 --clock-rate 16 --now " +
            std::to_string(std::int64_t(kNoon)) + " --size " + std::to_string(kWidth) + "x" +
            std::to_string(kHeight) + " --data-dir " + (dir / "data").string() + " --script " +
            (dir / "script.txt").string() + " > " + (dir / "out.txt").string() + " 2>&1";
        return std::system(command.c_str()) == 0;
    }
    json SavedGame() const {
        CommandResult dump = RunCommand(BuiltProgram("quillo-save") + " dump " +
                                        (dir / "data" / ".gamefiles" / "data.svgm").string());
        return json::parse(dump.output, nullptr, false);
    }
    static json PetNamed(const json& save, const char* name) {
        for (const json& pet : save["playerData"]["inventoryPets"])
            if (pet["Name"] == name) return pet;
        return {};
    }

    test::ScratchDir scratch{"pets-script"};
    fs::path dir = scratch.path();
};

TEST_F(PetsScript, PetsSitADroppingIsCleanedThePetsWalkAndTheDogIsStroked) {
    ASSERT_TRUE(Play("wait 60\nscreenshot " + Path("aim_dropping.png") + "\n"));
    const Shot sitting = Shot::Load(dir / "aim_dropping.png");
    ASSERT_EQ(Droppings(sitting).size(), 2u) << "both droppings of the save are shown";
    const SDL_FPoint dropping = DroppingAwayFromThePets(sitting);
    ASSERT_TRUE(Play(Beginning(dropping) + "press-on Rex\nwait 240\nscreenshot " +
                     Path("shot4_stroking.png") + "\nrelease\nwait 120\nscreenshot " +
                     Path("shot5_end.png") + "\n"));
    std::vector<Shot> shots;
    for (const char* name : {"shot1_start.png", "shot2_cleaning.png", "shot3_walking.png",
                             "shot4_stroking.png", "shot5_end.png"})
        shots.push_back(Shot::Load(dir / name));
    const json save = SavedGame();
    ASSERT_TRUE(save.is_object());
    {
        SCOPED_TRACE("both pets are in the room");
        ASSERT_EQ(shots[0].w, kWidth);
        EXPECT_GT(shots[0].Where(Cat).size(), 120u);
        EXPECT_GE(DogIn(shots[0]).x, 0);
        EXPECT_EQ(HeartsOverTheDog(shots[0]), 1u) << "the bored dog's bubble shows a heart";
    }
    {
        SCOPED_TRACE("a tap cleans one dropping");
        EXPECT_EQ(Droppings(shots[1]).size(), 2u) << "a third of a second in, the mop still works";
        const std::vector<SDL_FPoint> left = Droppings(shots[2]);
        EXPECT_EQ(left.size(), 1u);
        for (SDL_FPoint d : left)
            EXPECT_GT(Distance(d, dropping), 20.0f) << "the tapped one is gone";
        EXPECT_EQ(save["playerData"]["PooAmount"].get<int>(), 1);
    }
    {
        SCOPED_TRACE("the pets walk");
        const float cat =
            Distance(Shot::Centre(shots[0].Where(Cat)), Shot::Centre(shots[2].Where(Cat)));
        ASSERT_GE(DogIn(shots[2]).x, 0) << "the dog is in view";
        const float dog = Distance(DogIn(shots[0]), DogIn(shots[2]));
        EXPECT_GT(std::max(cat, dog), 10.0f);
    }
    {
        SCOPED_TRACE("a press strokes the dog, with hearts, and pays for the care");
        EXPECT_GT(InRoom(shots[3].Where(Red)).size(), InRoom(shots[2].Where(Red)).size() + 60);
        EXPECT_GT(PetNamed(save, "Rex")["HappinesPersent"].get<double>(), 0.33);
        EXPECT_GE(save["playerData"]["Gold"].get<int>(), 1001);
        EXPECT_EQ(HeartsOverTheDog(shots[4]), 0u) << "no longer bored: its bubble is gone";
        EXPECT_TRUE(InHeader(shots[0].Where(BarGreen)).empty());
        EXPECT_GT(InHeader(shots[4].Where(BarGreen)).size(), 50u) << "the header shows its bars";
    }
}

}  // namespace
