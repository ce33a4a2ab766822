/*
 * Reports two assets of one name with both their paths, first in the log, then as the ContentError
 * that ends the indexing of a catalogue.
 */
#include "core/ItemsRepo.h"

#include "core/ContentLibrary.h"
#include "engine/Log.h"

void ThrowDuplicateAsset(const char* catalogue, const ContentAsset& first,
                         const ContentAsset& second) {
    std::string message = std::string(catalogue) + ": two assets are named '" + first.name +
                          "': " + ContentLibrary::PathOf(&first) + " and " +
                          ContentLibrary::PathOf(&second);
    engine::Log::Error(message);
    throw ContentError(message);
}
