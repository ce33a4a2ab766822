#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/PetType.h"

// Reading content asset fields with one error line per bad field:
// "Content asset '<asset>': field '<field>' <problem>".
class ContentJson {
public:
    ContentJson(const nlohmann::json& json, std::string assetName);

    // Required fields: a missing or wrong-typed one logs and makes ok() false.
    void Read(const char* field, int& out);
    void Read(const char* field, float& out);
    void Read(const char* field, bool& out);
    void Read(const char* field, std::string& out);
    void Read(const char* field, PetType& out);  // "Dog" or "Cat"
    // Optional fields keep their default when absent, but a wrong type is still an error.
    void ReadOptional(const char* field, int& out);
    void ReadOptional(const char* field, bool& out);
    void ReadOptional(const char* field, std::string& out);

    const nlohmann::json* Array(const char* field);  // required array, nullptr when bad
    bool ok() const { return m_ok; }
    void Fail(const std::string& field, const std::string& problem);
    const std::string& assetName() const { return m_name; }

private:
    const nlohmann::json* Find(const char* field, bool required);
    const nlohmann::json& m_json;
    std::string m_name;
    bool m_ok = true;
};
