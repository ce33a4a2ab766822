// The stream writer's own rules: runs of null slots, shared strings and reused class layouts,
// read back by the stream reader.
#include <gtest/gtest.h>

#include <optional>

#include "persistence/nrbf/ByteWriter.h"
#include "persistence/nrbf/ClassSchema.h"
#include "persistence/nrbf/Reader.h"
#include "persistence/nrbf/Writer.h"

using nrbf::Value;

namespace {

// The schema is a function-local static, built on the first call and kept until the program ends,
// so the returned reference stays valid for each stream a test writes.
const nrbf::ClassSchema& Holder() {
    static const nrbf::ClassSchema schema("Holder",
                                          {{"texts", nrbf::BinaryType::StringArray, {}, {}}});
    return schema;
}

// A stream whose root holds one string array of the given slots.
std::vector<std::uint8_t> WriteTexts(const std::vector<std::optional<std::string>>& slots) {
    nrbf::ByteWriter out;
    nrbf::Writer writer("Tests");
    writer.Begin(out);
    writer.ClassRecord(Holder(), nrbf::Writer::kRootId);
    // The array is only queued here, while the root's record is written. NextPending hands it back
    // in the loop below, with the id the array has to be written under.
    writer.Schedule(&slots, 1);
    nrbf::Writer::Pending next{};
    while (writer.NextPending(next)) {
        // The length counts slots, not records: 300 nulls and one string declare 301, even though
        // the nulls end up as a single record.
        writer.BeginStringArray(next.id, std::int32_t(slots.size()));
        for (const auto& slot : slots) {
            if (slot)
                writer.String(*slot);
            else
                writer.Null();
        }
        writer.EndArray();
    }
    writer.End();
    return {out.Bytes().begin(), out.Bytes().end()};
}

}  // namespace

TEST(NrbfWriter, RunsOfNullSlotsBecomeOneRecordOfTheirSize) {
    // A single null is record 10 with no count. Up to 255, record 13 carries the count in one
    // byte; from 256 on, record 14 carries it in four, low byte first, so 300 is 44 + 1 * 256.
    struct Case {
        int nulls;
        std::vector<std::uint8_t> record;
    } cases[] = {
        {1, {10}},
        {2, {13, 2}},
        {255, {13, 255}},
        {256, {14, 0, 1, 0, 0}},
        {300, {14, 44, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nulls) + " nulls");
        std::vector<std::optional<std::string>> slots(std::size_t(c.nulls));
        // A run's length is known only once something other than a null follows, so this string
        // makes the writer put out the nulls it has counted.
        slots.push_back("last");
        std::vector<std::uint8_t> bytes = WriteTexts(slots);
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), c.record.begin(), c.record.end()),
                  bytes.end());
        nrbf::Graph graph = nrbf::Reader::Read(bytes);
        const nrbf::Object& array = *graph.Find(graph.Find(1)->values[0].id);
        // The reader keeps a run as one value with a nullCount, so the slots come back as two
        // values whatever the run's length.
        ASSERT_EQ(array.values.size(), 2u);
        EXPECT_EQ(array.values[0].kind, Value::Kind::Null);
        EXPECT_EQ(array.values[0].nullCount, c.nulls);
        EXPECT_EQ(graph.Find(array.values[1].id)->text, "last");
    }
}

TEST(NrbfWriter, AnEqualStringIsWrittenOnceAndReferredToAfter) {
    std::vector<std::uint8_t> bytes = WriteTexts({"cat", "dog", "cat", "cat"});
    nrbf::Graph graph = nrbf::Reader::Read(bytes);
    const nrbf::Object& array = *graph.Find(graph.Find(1)->values[0].id);
    ASSERT_EQ(array.values.size(), 4u);
    // A repeated string comes back with the id of its first occurrence, so slots 0, 2 and 3 share
    // one id and "dog" has its own.
    EXPECT_EQ(array.values[0].id, array.values[2].id);
    EXPECT_EQ(array.values[2].id, array.values[3].id);
    EXPECT_NE(array.values[0].id, array.values[1].id);
    // Equal ids alone would not show that the text was stored once. In the raw bytes, the first
    // and last match coincide only if there is no second copy.
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("cat"), text.rfind("cat"));
}
