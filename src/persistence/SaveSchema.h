#pragma once
#include "persistence/nrbf/ClassSchema.h"

// The classes of the three save files as the stream names them: full type names, members in
// the order they are written, and their declared types, built from the member tables
// (SaveMembers.h). Both the writer and the reader's checks use these.
struct SaveSchema {
    // The library record's text: the game's own assembly.
    static constexpr const char* kLibraryName =
        "Quillo, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    static const nrbf::ClassSchema& GameSaveData();
    static const nrbf::ClassSchema& PlayerData();
    static const nrbf::ClassSchema& PetData();
    static const nrbf::ClassSchema& Prefs();
    static const nrbf::ClassSchema& PlayMachineData();
    static const nrbf::ClassSchema& ImprovableItemsData();
    static const nrbf::ClassSchema& Item();
    static const nrbf::ClassSchema& ItemStates();
};
