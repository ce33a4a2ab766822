#pragma once

// Dog or cat: a food is eaten only by the kind it is for.
enum class PetType : int { Dog = 0, Cat = 1 };
