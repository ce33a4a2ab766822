/*
 * Runs the built game headless on a prepared save and judges it by counting coloured pixels in its
 * screenshots and by reading the save it wrote. The suite's set-up builds the save once and plays
 * it three times; each of the first two runs yields a screen position that the next one needs. The
 * last run's five shots and its save land in static fields, which the test reads without starting
 * the game again. This works because the runs repeat: seed, clock, size and the waits before each
 * press must stay equal, or the aimed positions no longer fit.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kNoon = 1766491200.0;       // 2025-12-23 12:00 UTC
// 1760 px over 22 units is 80 px a unit. The pixel counts and distances below are chosen for this
// scale and must change with it.
constexpr int kWidth = 1760, kHeight = 800;  // the whole 22-unit room in view

// A screenshot read back, with the pets and droppings told apart by their colours.
struct Shot {
    // Pixels are stored row by row, so (x, y) is at y * w + x. A shot that could not be read keeps
    // size 0 and no pixels.
    int w = 0, h = 0;
    std::vector<SDL_Color> pixels;

    static Shot Load(const fs::path& png) {
        Shot shot;
        SDL_Surface* raw = IMG_Load(png.string().c_str());
        if (!raw) return shot;
        // A PNG may load in several pixel layouts; RGBA32 fixes the bytes in memory as red, green,
        // blue, alpha, which the loop below relies on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        shot.w = rgba->w;
        shot.h = rgba->h;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x) {
                // Rows are pitch bytes apart, which can be more than w * 4 when SDL pads them.
                const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
                shot.pixels.push_back({p[0], p[1], p[2], p[3]});
            }
        SDL_FreeSurface(rgba);
        return shot;
    }
    using Test = std::function<bool(SDL_Color)>;
    // Turns each matching index back into a point: with w = 1760, index 3525 is x = 5, y = 2.
    // Points come out from the top row down.
    std::vector<SDL_Point> Where(const Test& test) const {
        std::vector<SDL_Point> found;
        for (int i = 0; i < int(pixels.size()); ++i)
            if (test(pixels[std::size_t(i)])) found.push_back({i % w, i / w});
        return found;
    }
    // The mean of the points. An empty list gives (0, 0), as the loop and its division never run.
    static SDL_FPoint Centre(const std::vector<SDL_Point>& points) {
        SDL_FPoint c{0, 0};
        for (SDL_Point p : points) {
            c.x += float(p.x) / float(points.size());
            c.y += float(p.y) / float(points.size());
        }
        return c;
    }
};

// The four colour ranges do not overlap, so a pixel counts for one thing at most. Red differs from
// the dog by green: below 90 against above 140.
bool Dog(SDL_Color c) {
    return c.r > 220 && c.g > 140 && c.g < 190 && c.b < 110;
}
bool Cat(SDL_Color c) {
    return c.r > 80 && c.r < 120 && c.g > 70 && c.g < 110 && c.b > 140 && c.b < 190;
}
bool Dropping(SDL_Color c) {
    return c.r > 150 && c.r < 200 && c.g > 80 && c.g < 120 && c.b > 60 && c.b < 100;
}
bool Red(SDL_Color c) {
    return c.r > 200 && c.g < 90 && c.b < 90;
}

// The droppings of a shot, one centre each: pixels more than 40 px apart are two droppings.
std::vector<SDL_FPoint> Droppings(const Shot& shot) {
    // A pixel is compared with a group's first pixel, not its nearest one, so a group cannot creep
    // across the room. With a first pixel at (100, 200), (130, 235) joins but (145, 200) starts a
    // new group.
    std::vector<std::vector<SDL_Point>> groups;
    for (SDL_Point p : shot.Where(Dropping)) {
        bool placed = false;
        for (auto& g : groups)
            if (std::abs(g.front().x - p.x) < 40 && std::abs(g.front().y - p.y) < 40) {
                g.push_back(p);
                placed = true;
                break;
            }
        if (!placed) groups.push_back({p});
    }
    std::vector<SDL_FPoint> centres;
    // Groups of 100 pixels or fewer are dropped as specks of a similar colour.
    for (const auto& g : groups)
        if (g.size() > 100) centres.push_back(Shot::Centre(g));
    return centres;
}

float Distance(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A saved game with two pets: Tom the cat is hungry, Rex the dog is bored; two droppings wait.
json TwoPetsSave() {
    // The birth time doubles as the ID, so pets need different birth times to be told apart. Tom
    // was sated until an hour before the start, and 90000 seconds after that leaves him alive for
    // another 86400, a full day.
    auto pet = [](const char* species, const char* name, double sated, double happy, double born) {
        return json{{"AnilalSOName", species},
                    {"Name", name},
                    {"ID", born},
                    {"DateOfBirthTimestamp", born},
                    {"SatedTillTimestamp", sated},
                    {"HungryPersent", 0.0},
                    {"HappinesTillTimestamp", happy},
                    {"HappinesPersent", 0.0},
                    {"ClearTillTimestamp", kNoon + 30000},
                    {"HygienePersent", 0.0},
                    {"AliveTillTimestamp", sated + 90000},
                    {"LastPooTimestamp", kNoon - 600},
                    {"NextSleepCycleTimestamp", kNoon - 3600},
                    {"AllDreamsDuration", 0.0},
                    {"FeltAsleepTimeStamp", 0.0},
                    {"IsFemale", false},
                    {"IsX_X", false},
                    {"IsX_XAcnowledged", false}};
    };
    // Keys and values are parallel arrays: the value at an index belongs to the key at the same
    // index, so both lists must keep the same order.
    json bools = json::array({"MusicOnOff", "SoundOnOff", "NotificationOnOff"});
    json boolValues = json::array({true, true, true});
    json strings = json::array({"LanguageValue"});
    json stringValues = json::array({"EN"});
    // Fills a copy up to 100 entries, so that a key list and its value list end equally long.
    // Unused keys are null.
    auto pad = [](json a, const json& fill) {
        while (a.size() < 100)
            a.push_back(fill);
        return a;
    };
    // The JSON library reads a braced list of pairs that start with a string as an object. The two
    // pets are not such pairs, so their list becomes an array.
    return {{"playerData",
             {{"DailyLoginsStreek", 0},
              {"Diamonds", 50},
              {"Gold", 1000},
              {"LastDailyRewardTimestamp", 0.0},
              {"PooAmount", 2},
              {"inventoryFoodKeys", json::array()},
              {"inventoryFoodValues", json::array()},
              {"inventoryPets",
               {pet("BlackCat", "Tom", kNoon - 3600, kNoon + 20000, kNoon - 2 * 86400),
                pet("ShibaDog", "Rex", kNoon + 18000, kNoon + 2000, kNoon - 4 * 86400)}},
              {"isSleepingTime", false}}},
            {"prefs",
             {{"intKeys", pad(json::array(), nullptr)},
              {"intValues", pad(json::array(), 0)},
              {"stringKeys", pad(strings, nullptr)},
              {"stringValues", pad(stringValues, nullptr)},
              {"boolKeys", pad(bools, nullptr)},
              {"boolValues", pad(boolValues, false)}}}};
}

// The room with the two pets, played by a script: they sit, walk, one is stroked, a dropping
// is cleaned. The presses are aimed where earlier runs of the same seed showed the targets.
class PetsRoomScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process ID keeps test processes that run at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("quillo-petsroom-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "save.json") << TwoPetsSave().dump();
        const std::string fromJson = std::string(QUILLO_BINARY_DIR) +
                                     "/quillo-save from-json game " + (dir / "save.json").string() +
                                     " " + (dir / "save.svgm").string();
        ASSERT_EQ(std::system(fromJson.c_str()), 0);

        // 660 equals the 60 + 600 waits that Prefix() makes before its press, so the dog is seen
        // where it will be when pressed.
        ASSERT_TRUE(Play("wait 660\nscreenshot " + Path("aim1.png") + "\nquit\n"));
        dogAt = Shot::Centre(Shot::Load(dir / "aim1.png").Where(Dog));
        // Prefix() reads dogAt, so this run must follow the first. It shows the droppings at the
        // moment when the third run will tap.
        ASSERT_TRUE(Play(Prefix() + "screenshot " + Path("aim2.png") + "\nquit\n"));
        droppingAt = FarthestFromPets(Shot::Load(dir / "aim2.png"));
        // Repeats the second run up to the tap, then takes one shot a third of a second later and
        // another after five more seconds.
        ASSERT_TRUE(Play(Prefix() + "tap " + Pixel(droppingAt) + "\nwait 20\nscreenshot " +
                         Path("shot4_cleaning.png") + "\nwait 300\nscreenshot " +
                         Path("shot5_cleaned.png") + "\nquit\n"));
        // The order fixes the indices used in the test: shots[0] is the start and shots[4] the
        // cleaned room. The third run has written the first three files anew, so all five show one
        // run.
        for (const char* name : {"shot1_start.png", "shot2_walking.png", "shot3_stroking.png",
                                 "shot4_cleaning.png", "shot5_cleaned.png"})
            shots.push_back(Shot::Load(dir / name));
        // Bad or empty output makes parse throw here, which fails the suite's set-up.
        save = json::parse(DumpSave());
        // Kept for a person to look at when QUILLO_KEEP_SHOTS names a folder.
        if (const char* keep = std::getenv("QUILLO_KEEP_SHOTS"))
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.path().extension() == ".png")
                    fs::copy_file(entry.path(), fs::path(keep) / entry.path().filename(),
                                  fs::copy_options::overwrite_existing);
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    static std::string Path(const char* name) { return (dir / name).string(); }
    // Gives "x y" in whole pixels for the script: (412.6, 655.2) becomes "413 655".
    static std::string Pixel(SDL_FPoint p) {
        return std::to_string(int(std::lround(p.x))) + " " + std::to_string(int(std::lround(p.y)));
    }
    // Sitting, walking, then the dog stroked for five seconds and let go.
    static std::string Prefix() {
        return "wait 60\nscreenshot " + Path("shot1_start.png") + "\nwait 600\nscreenshot " +
               Path("shot2_walking.png") + "\npress " + Pixel(dogAt) + "\nwait 300\nscreenshot " +
               Path("shot3_stroking.png") + "\nrelease\nwait 30\n";
    }
    // Picks the dropping whose nearer pet is farthest, so that the tap does not land on a pet. One
    // at 300 and 90 px from the pets scores 90, one at 200 and 150 scores 150 and wins. Starting
    // at -1 lets the first dropping win even at distance 0.
    static SDL_FPoint FarthestFromPets(const Shot& shot) {
        const SDL_FPoint dog = Shot::Centre(shot.Where(Dog));
        const SDL_FPoint cat = Shot::Centre(shot.Where(Cat));
        SDL_FPoint best{0, 0};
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
    // Starts from the two-pet save each time; the same seed makes the same room.
    static bool Play(const std::string& script) {
        // What the previous run saved must go, or this run would start from a changed room and the
        // aims would not match.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data" / ".gamefiles");
        fs::copy_file(dir / "save.svgm", dir / "data" / ".gamefiles" / "data.svgm");
        std::ofstream(dir / "script.txt") << script;
        // The game clock runs 8 times faster than the waits, so needs and sleep move on while the
        // script stays short. Output goes to a file in the scratch directory.
        const std::string command =
            std::string(QUILLO_BINARY_DIR) +
            "/quillo --headless --scene PetsRoom --seed 3 --clock-rate 8 --now " +
            std::to_string(std::int64_t(kNoon)) + " --size " + std::to_string(kWidth) + "x" +
            std::to_string(kHeight) + " --data-dir " + (dir / "data").string() + " --script " +
            (dir / "script.txt").string() + " > " + (dir / "out.txt").string() + " 2>&1";
        return std::system(command.c_str()) == 0;
    }
    // Reads the save of the latest Play(), since each call replaces the data directory. If the
    // pipe cannot be opened, the result is empty.
    static std::string DumpSave() {
        const std::string command = std::string(QUILLO_BINARY_DIR) + "/quillo-save dump " +
                                    (dir / "data" / ".gamefiles" / "data.svgm").string();
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[512];
        // fgets stops after 511 characters or a line end; appending the pieces restores long lines
        // whole.
        while (pipe && fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        if (pipe) pclose(pipe);
        return out;
    }
    static const json& PetNamed(const char* name) {
        for (const json& pet : save["playerData"]["inventoryPets"])
            if (pet["Name"] == name) return pet;
        // The reference must outlive the call, hence a static null. Reading a field of it throws,
        // so a missing pet fails the test.
        static const json none;
        return none;
    }

    // Static because the set-up runs before any fixture object exists.
    static inline fs::path dir;
    static inline SDL_FPoint dogAt{}, droppingAt{};
    static inline std::vector<Shot> shots;
    static inline json save;
};

// One run of the game binary plays the whole story (three in fact, to aim the presses); the
// checks below read its screenshots and the save it left.
TEST_F(PetsRoomScript, PetsSitWalkAreStrokedAndADroppingIsCleaned) {
    {
        SCOPED_TRACE("both pets and both droppings stand in the room");
        const Shot& start = shots[0];
        // An unreadable shot has width 0 and stops the test here, before its pixels are counted.
        ASSERT_EQ(start.w, kWidth);
        EXPECT_GT(start.Where(Dog).size(), 500u);
        EXPECT_GT(start.Where(Cat).size(), 500u);
        EXPECT_EQ(Droppings(start).size(), 2u);
    }
    {
        SCOPED_TRACE("the pets walk");
        auto moved = [](Shot::Test test) {
            return Distance(Shot::Centre(shots[0].Where(test)), Shot::Centre(shots[1].Where(test)));
        };
        // One pet may well sit still for the whole time, so the larger of the two moves is
        // checked; 20 px is a quarter of a unit.
        EXPECT_GT(std::max(moved(Dog), moved(Cat)), 20.0f) << "ten seconds later one has moved";
    }
    {
        SCOPED_TRACE("a press strokes the dog, with hearts, and pays for the care");
        const SDL_FPoint dog = Shot::Centre(shots[2].Where(Dog));
        // Counts points in a box over the dog: less than 90 px to either side and less than 200 px
        // above its centre. Both shots are measured against the dog's place in the stroking shot,
        // so red things already in that box cancel out.
        auto aboveTheDog = [&](const std::vector<SDL_Point>& points) {
            int n = 0;
            for (SDL_Point p : points)
                n += std::abs(float(p.x) - dog.x) < 90 && float(p.y) < dog.y &&
                     dog.y - float(p.y) < 200;
            return n;
        };
        EXPECT_GT(aboveTheDog(shots[2].Where(Red)), aboveTheDog(shots[1].Where(Red)) + 300);
        // The save gave Rex 0.0 here, so the gain comes from this run.
        EXPECT_GT(PetNamed("Rex")["HappinesPersent"].get<double>(), 0.33);
        // The save began with 1000 gold, so at least one coin was earned.
        EXPECT_GE(save["playerData"]["Gold"].get<int>(), 1001);
    }
    {
        SCOPED_TRACE("a tap cleans one dropping");
        EXPECT_EQ(Droppings(shots[4]).size(), 1u);
        EXPECT_EQ(save["playerData"]["PooAmount"].get<int>(), 1);
        // The count alone would also pass if the wrong dropping had gone. 40 px is the same reach
        // that Droppings() uses to tell two apart.
        for (SDL_FPoint d : Droppings(shots[4]))
            EXPECT_GT(Distance(d, droppingAt), 40.0f) << "the tapped one is gone";
    }
}

}  // namespace
