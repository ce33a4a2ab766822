/*
 * Reads typed fields out of one JSON asset. Each reader looks its field up with Find, checks the
 * type and writes the output only if the check passes, so a bad field leaves the caller's value as
 * it was. Problems go to Fail, which logs them and sets m_ok to false; nothing sets it back. A
 * caller can therefore read its fields in a row and ask ok() once at the end.
 */
#include "core/ContentJson.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

// Only a reference to the JSON is kept, so the JSON must outlive this reader.
ContentJson::ContentJson(const nlohmann::json& json, std::string assetName)
    : m_json(json), m_name(std::move(assetName)) {
    if (!m_json.is_object()) Fail("", "the asset is not a JSON object");
}

void ContentJson::Fail(const std::string& field, const std::string& problem) {
    m_ok = false;
    engine::Log::Error("Content asset '" + m_name + "': field '" + field + "' " + problem);
}

const nlohmann::json* ContentJson::Find(const char* field, bool required) {
    // The constructor has already reported this, so the reads that follow stay silent instead of
    // logging each field as missing.
    if (!m_json.is_object()) return nullptr;
    auto it = m_json.find(field);
    if (it == m_json.end()) {
        if (required) Fail(field, "is missing");
        return nullptr;
    }
    // Points into the caller's JSON. A field holding null counts as present, so even an optional
    // reader reports it as a wrong type.
    return &*it;
}

namespace {
// A number written as 3.0 is parsed as floating point and refused. The value is taken as long long
// first, so 3000000000 is seen as too large instead of being narrowed to an int.
bool FitsInt(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        auto n = v.get<long long>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    return false;
}
}  // namespace

void ContentJson::Read(const char* field, int& out) {
    if (const auto* v = Find(field, true)) {
        if (FitsInt(*v))
            out = v->get<int>();
        else
            Fail(field, "must be a whole number");
    }
}

void ContentJson::ReadOptional(const char* field, int& out) {
    if (const auto* v = Find(field, false)) {
        if (FitsInt(*v))
            out = v->get<int>();
        else
            Fail(field, "must be a whole number");
    }
}

void ContentJson::Read(const char* field, float& out) {
    if (const auto* v = Find(field, true)) {
        // Whole numbers pass too, so an asset may write 1 for 1.0.
        if (v->is_number() && std::isfinite(v->get<double>()))
            out = v->get<float>();
        else
            Fail(field, "must be a number");
    }
}

void ContentJson::Read(const char* field, bool& out) {
    if (const auto* v = Find(field, true)) {
        if (v->is_boolean())
            out = v->get<bool>();
        else
            Fail(field, "must be true or false");
    }
}

void ContentJson::ReadOptional(const char* field, bool& out) {
    if (const auto* v = Find(field, false)) {
        if (v->is_boolean())
            out = v->get<bool>();
        else
            Fail(field, "must be true or false");
    }
}

void ContentJson::Read(const char* field, std::string& out) {
    if (const auto* v = Find(field, true)) {
        if (v->is_string())
            out = v->get<std::string>();
        else
            Fail(field, "must be a text");
    }
}

void ContentJson::ReadOptional(const char* field, std::string& out) {
    if (const auto* v = Find(field, false)) {
        if (v->is_string())
            out = v->get<std::string>();
        else
            Fail(field, "must be a text");
    }
}

void ContentJson::Read(const char* field, PetType& out) {
    if (const auto* v = Find(field, true)) {
        // The comparison is case-sensitive: "dog" is an error.
        if (v->is_string() && v->get<std::string>() == "Dog")
            out = PetType::Dog;
        else if (v->is_string() && v->get<std::string>() == "Cat")
            out = PetType::Cat;
        else
            Fail(field, "must be \"Dog\" or \"Cat\"");
    }
}

// Only the container is checked; the caller must check the elements. An empty array is valid and
// gives a non-null pointer.
const nlohmann::json* ContentJson::Array(const char* field) {
    const auto* v = Find(field, true);
    if (v && !v->is_array()) {
        Fail(field, "must be an array");
        return nullptr;
    }
    return v;
}
