#pragma once
// What a player would see wrong with the labels of an interface shown on the screen: letters
// too small to read, cut off, off the screen, or drawn over other letters or over a picture.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace test {

// The smallest letters a player reads without effort on a phone held at arm's length.
constexpr int kReadablePixels = 12;

// One line per fault among the shown labels and pictures under `root`.
std::vector<std::string> LabelFaults(engine::GameObject& root);

}  // namespace test
