#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ContentAsset.h"
#include "engine/Resources.h"

// Content that breaks the game's rules for its assets (two assets with one name in a
// catalogue): the game cannot start with it.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads content assets (JSON files under the assets folder) once per process. A file whose
// fields are missing or of the wrong type is logged with the field and skipped.
class ContentLibrary {
public:
    // Every asset of kind T in assets/<folder>/ and below, in path order. Files that name
    // another "type" are left out.
    template <class T>
    static std::vector<std::shared_ptr<T>> Folder(const std::string& folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const Loaded& asset :
             LoadFolder(folder, T::kKind,
                        []() -> std::shared_ptr<ContentAsset> { return std::make_shared<T>(); }))
            out.push_back(std::static_pointer_cast<T>(asset.asset));
        return out;
    }
    // Every asset whose "type" is T's kind anywhere under the assets folder, in path order.
    template <class T>
    static std::vector<std::shared_ptr<T>> AllOfKind() {
        std::vector<std::shared_ptr<T>> out;
        for (const Loaded& asset : LoadKind(
                 T::kKind, []() -> std::shared_ptr<ContentAsset> { return std::make_shared<T>(); }))
            out.push_back(std::static_pointer_cast<T>(asset.asset));
        return out;
    }
    // The file an asset came from (for error messages); empty when unknown.
    static std::string PathOf(const ContentAsset* asset);
    // Forgets everything loaded (tests that swap the assets folder).
    static void Clear();

private:
    struct Loaded {
        std::shared_ptr<ContentAsset> asset;
        std::string path;
    };
    using Factory = std::shared_ptr<ContentAsset> (*)();
    static const std::vector<Loaded>& LoadFolder(const std::string& folder, const char* kind,
                                                 Factory make);
    static const std::vector<Loaded>& LoadKind(const char* kind, Factory make);
    static std::map<std::string, std::vector<Loaded>>& Cache();
    static std::vector<Loaded> Build(
        const std::vector<std::shared_ptr<const engine::Resources::Asset>>& assets,
        const char* kind, Factory make);
};
