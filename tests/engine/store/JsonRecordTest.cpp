#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <set>

#include "tests/engine/store/StoreTestSupport.h"

namespace store_test {
namespace {

using engine::FromJson;
using engine::ReadJson;
using engine::ToJson;
using engine::WriteJson;

std::set<std::string> Keys(const nlohmann::json& object) {
    std::set<std::string> keys;
    for (const auto& item : object.items()) keys.insert(item.key());
    return keys;
}

TEST(JsonRecord, NestedRecordWithListRoundTripsExactly) {
    const Garage original = SampleGarage();
    const auto text = ToJson(original);
    ASSERT_TRUE(text.Ok()) << text.Error();
    EXPECT_EQ(text.Value().find('\n'), std::string::npos) << "compact text";

    const auto back = FromJson<Garage>(text.Value());
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_EQ(back.Value(), original);

    nlohmann::json tree;
    ASSERT_EQ(WriteJson(original, tree), std::nullopt);
    Garage viaTree;
    ASSERT_EQ(ReadJson(tree, viaTree), std::nullopt);
    EXPECT_EQ(viaTree, original);

    // Lists of records and plain values are values like any other.
    const auto list = FromJson<std::vector<Machine>>(ToJson(original.machines).Value());
    ASSERT_TRUE(list.Ok()) << list.Error();
    EXPECT_EQ(list.Value(), original.machines);
}

TEST(JsonRecord, FieldsAreWrittenUnderTheirDeclaredNames) {
    nlohmann::json tree;
    ASSERT_EQ(WriteJson(SampleMachine(0), tree), std::nullopt);
    EXPECT_EQ(Keys(tree),
              (std::set<std::string>{"name", "owned", "price", "odometer", "topSpeed", "mass",
                                     "drive", "badge", "seat", "tint", "tilt", "tags", "springs"}));
    EXPECT_EQ(Keys(tree["springs"]), (std::set<std::string>{"stiffness", "damper", "travel"}));
    EXPECT_EQ(Keys(tree["badge"]), (std::set<std::string>{"x", "y"}));
    EXPECT_EQ(Keys(tree["seat"]), (std::set<std::string>{"x", "y", "z"}));
    EXPECT_EQ(Keys(tree["tint"]), (std::set<std::string>{"x", "y", "z", "w"}));
    EXPECT_EQ(tree["tilt"], nlohmann::json::parse(R"({"x":0.5,"y":-0.5,"z":0.5,"w":0.5})"));
    EXPECT_EQ(tree["drive"], 2);
    EXPECT_EQ(tree["odometer"], 9007199254740993LL);
}

TEST(JsonRecord, FloatsAreWrittenShortAndReadBackBitExact) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {3.0f, "3.0"},
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216.0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {1.0f / 3.0f, "0.33333334"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto text = ToJson(c.value);
        ASSERT_TRUE(text.Ok()) << text.Error();
        EXPECT_EQ(text.Value(), c.text);
        const auto back = FromJson<float>(text.Value());
        ASSERT_TRUE(back.Ok()) << back.Error();
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.Value()),
                  std::bit_cast<std::uint32_t>(c.value));
    }
}

struct ReadOk {
    const char* label;
    const char* text;
    std::function<void(Garage&)> expect;  // applied to a default Garage
};

TEST(JsonRecord, AcceptedInputs) {
    const ReadOk cases[] = {
        {"empty object keeps every default", "{}", [](Garage&) {}},
        {"missing fields keep their defaults", R"({"progress":{"money":5}})",
         [](Garage& g) { g.progress.money = 5; }},
        {"unknown keys are ignored", R"({"progress":{"money":5,"bonus":3},"extra":[1,{"a":null}]})",
         [](Garage& g) { g.progress.money = 5; }},
        {"list elements start from the record defaults", R"({"machines":[{"price":7},{}]})",
         [](Garage& g) {
             g.machines.resize(2);
             g.machines[0].price = 7;
         }},
        {"missing vector components keep their values", R"({"machines":[{"seat":{"x":2}}]})",
         [](Garage& g) {
             g.machines.resize(1);
             g.machines[0].seat.x = 2.0f;
         }},
        {"an integer reads into a float", R"({"machines":[{"topSpeed":200}]})",
         [](Garage& g) {
             g.machines.resize(1);
             g.machines[0].topSpeed = 200.0f;
         }},
        {"an enum reads from its integer", R"({"machines":[{"drive":1}]})",
         [](Garage& g) {
             g.machines.resize(1);
             g.machines[0].drive = Drive::Rear;
         }},
        {"an empty list replaces the list", R"({"machines":[]})", [](Garage&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Garage expected;
        c.expect(expected);
        const auto result = FromJson<Garage>(c.text);
        ASSERT_TRUE(result.Ok()) << result.Error();
        EXPECT_EQ(result.Value(), expected);
    }
}

struct ReadBad {
    const char* label;
    std::string text;
    const char* error;
};

TEST(JsonRecord, RejectedInputsNameTheFieldAndLeaveTheTargetAlone) {
    // Earlier fields in each text are valid, so a half-written target would show.
    const ReadBad cases[] = {
        {"malformed", R"({"progress":{"money":5})", "malformed JSON"},
        {"empty text", "", "malformed JSON"},
        {"not an object at the top", "[1,2]", "expected an object, got array"},
        {"array where a record is", R"({"progress":[]})",
         "progress: expected an object, got array"},
        {"string where a number is", R"({"progress":{"money":5,"xp":"lots"}})",
         "progress.xp: expected an integer, got string"},
        {"null into a string", R"({"progress":{"selected":null}})",
         "progress.selected: expected a string, got null"},
        {"fraction into an integer", R"({"progress":{"money":5,"xp":1.5}})",
         "progress.xp: expected an integer, got number"},
        {"integer out of range", R"({"progress":{"money":5,"xp":3000000000}})",
         "progress.xp: integer out of range"},
        {"object where a list is", R"({"progress":{"money":5},"machines":{}})",
         "machines: expected an array, got object"},
        {"deep in a list",
         R"({"progress":{"money":5},"machines":[{},{"springs":{"stiffness":"soft"}}]})",
         "machines[1].springs.stiffness: expected a number, got string"},
        {"element of a list of strings", R"({"machines":[{"tags":["a",3]}]})",
         "machines[0].tags[1]: expected a string, got number"},
        {"vector component", R"({"machines":[{"seat":{"x":1,"y":true}}]})",
         "machines[0].seat.y: expected a number, got boolean"},
        {"vector as an array", R"({"machines":[{"tint":[1,1,1,1]}]})",
         "machines[0].tint: expected an object, got array"},
        {"number where a boolean is", R"({"machines":[{"owned":1}]})",
         "machines[0].owned: expected a boolean, got number"},
        {"string where an enum is", R"({"machines":[{"drive":"rear"}]})",
         "machines[0].drive: expected an integer, got string"},
        {"enum past its last value", R"({"machines":[{"drive":1},{"drive":999}]})",
         "machines[1].drive: enumeration value out of range"},
        {"enum below its first value", R"({"machines":[{"drive":-1}]})",
         "machines[0].drive: enumeration value out of range"},
        {"nested too deeply where a key is ignored",
         R"({"progress":{"money":5},"extra":)" + NestedArrays(65) + "}",
         "nested deeper than 64 levels"},
        {"null where a float is (non-finite written by another tool)",
         R"({"machines":[{"mass":null}]})", "machines[0].mass: expected a number, got null"},
        {"overflowing literal", R"({"machines":[{"topSpeed":1e999}]})", "malformed JSON"},
        {"too large for a float", R"({"machines":[{"topSpeed":1e300}]})",
         "machines[0].topSpeed: number out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto result = FromJson<Garage>(c.text);
        ASSERT_FALSE(result.Ok());
        EXPECT_EQ(result.Error(), c.error);

        const auto parsed = nlohmann::json::parse(c.text, nullptr, false);
        if (parsed.is_discarded() || c.error == std::string("nested deeper than 64 levels"))
            continue;
        Garage target = SampleGarage();
        EXPECT_EQ(ReadJson(parsed, target), c.error);
        EXPECT_EQ(target, SampleGarage());
    }
}

TEST(JsonRecord, NonFiniteNumbersInATreeAreRejected) {
    // Text cannot carry them, but a tree built in code can.
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        nlohmann::json tree = {{"springs", {{"travel", bad}}}};
        Machine target = SampleMachine(0);
        EXPECT_EQ(ReadJson(tree, target), "springs.travel: non-finite number");
        EXPECT_EQ(target, SampleMachine(0));
    }
}

TEST(JsonRecord, ValuesTheTextCannotHoldAreRefusedOnWrite) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* error;
        std::function<void(Garage&)> spoil;
    };
    const Case cases[] = {
        {"machines[1].springs.stiffness: cannot write a non-finite number",
         [](Garage& g) { g.machines[1].springs.stiffness = nan; }},
        {"machines[0].topSpeed: cannot write a non-finite number",
         [](Garage& g) { g.machines[0].topSpeed = inf; }},
        {"machines[0].mass: cannot write a non-finite number",
         [](Garage& g) { g.machines[0].mass = -std::numeric_limits<double>::infinity(); }},
        {"machines[1].tint.w: cannot write a non-finite number",
         [](Garage& g) { g.machines[1].tint.w = nan; }},
        {"machines[0].tilt.x: cannot write a non-finite number",
         [](Garage& g) { g.machines[0].tilt.x = inf; }},
        {"machines[1].drive: cannot write an enumeration value out of range",
         [](Garage& g) { g.machines[1].drive = static_cast<Drive>(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        Garage garage = SampleGarage();
        c.spoil(garage);
        const auto text = ToJson(garage);
        ASSERT_FALSE(text.Ok());
        EXPECT_EQ(text.Error(), c.error);

        nlohmann::json tree = "untouched";
        EXPECT_EQ(WriteJson(garage, tree), c.error);
        EXPECT_EQ(tree, "untouched");
    }
}

TEST(JsonRecord, TextThatIsNotUtf8IsRefusedOnWrite) {
    Progress progress;
    progress.selected = "\xff\xfe";
    const auto text = ToJson(progress);
    ASSERT_FALSE(text.Ok());
    EXPECT_EQ(text.Error(), "text is not valid UTF-8");
}

// Records shared by reference: a list of shared machines, each with an optional shared spring set.
struct Rig {
    std::string name = "rig";
    std::shared_ptr<Springs> springs;
};
ENGINE_JSON_RECORD(Rig, name, springs);

TEST(JsonRecord, SharedRecordsRoundTripAndAnAbsentOneStaysAbsent) {
    std::vector<std::shared_ptr<Rig>> rigs{std::make_shared<Rig>(), std::make_shared<Rig>()};
    rigs[0]->name = "with springs";
    rigs[0]->springs = std::make_shared<Springs>(Springs{1.5f, 2.5f, 0.25});
    rigs[1]->name = "without";

    nlohmann::json tree;
    ASSERT_EQ(WriteJson(rigs, tree), std::nullopt);
    EXPECT_EQ(Keys(tree[1]), (std::set<std::string>{"name"})) << "an absent record is left out";

    std::vector<std::shared_ptr<Rig>> back;
    ASSERT_EQ(ReadJson(tree, back), std::nullopt);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->name, "with springs");
    ASSERT_NE(back[0]->springs, nullptr);
    EXPECT_EQ(*back[0]->springs, *rigs[0]->springs);
    EXPECT_EQ(back[1]->springs, nullptr);

    const std::vector<std::shared_ptr<Rig>> withHole{nullptr};
    EXPECT_EQ(WriteJson(withHole, tree), "[0]: cannot write a missing record");
}

TEST(JsonRecord, ReadingNeverWritesThroughASharedRecord) {
    auto shared = std::make_shared<Springs>(Springs{1.0f, 2.0f, 0.5});
    Rig rig;
    rig.springs = shared;

    // A missing field keeps the value of the record pointed at, in the new record.
    ASSERT_EQ(ReadJson(nlohmann::json::parse(R"({"springs":{"damper":9}})"), rig), std::nullopt);
    EXPECT_NE(rig.springs, shared);
    EXPECT_EQ(*rig.springs, (Springs{1.0f, 9.0f, 0.5}));
    EXPECT_EQ(*shared, (Springs{1.0f, 2.0f, 0.5})) << "the other holder's record is untouched";

    // A failed read leaves both the field and the shared record as they were.
    const auto kept = rig.springs;
    EXPECT_EQ(ReadJson(nlohmann::json::parse(R"({"springs":{"damper":"x"}})"), rig),
              "springs.damper: expected a number, got string");
    EXPECT_EQ(rig.springs, kept);
    EXPECT_EQ(*kept, (Springs{1.0f, 9.0f, 0.5}));
}

TEST(JsonRecord, NestingIsLimitedBothWays) {
    // At the limit, text and trees pass both ways and are written without any padding.
    const auto atLimit = engine::ParseJson(NestedArrays(engine::kMaxJsonDepth));
    ASSERT_TRUE(atLimit.Ok()) << atLimit.Error();
    const auto written = engine::DumpJson(atLimit.Value());
    ASSERT_TRUE(written.Ok()) << written.Error();
    EXPECT_EQ(written.Value(), NestedArrays(engine::kMaxJsonDepth));
    EXPECT_TRUE(engine::ParseJson(R"({"a":)" + NestedArrays(63) + "}").Ok()) << "objects count";

    // Past it: refused, however deep, and never walked by recursion.
    for (const std::size_t depth : {65u, 100000u}) {
        SCOPED_TRACE(depth);
        const auto read = engine::ParseJson(NestedArrays(depth));
        ASSERT_FALSE(read.Ok());
        EXPECT_EQ(read.Error(), "nested deeper than 64 levels");
        EXPECT_EQ(FromJson<Garage>(R"({"extra":)" + NestedArrays(depth) + "}").Error(),
                  "nested deeper than 64 levels");

        nlohmann::json tree = nlohmann::json::array();
        for (std::size_t level = 1; level < depth; ++level)
            tree = nlohmann::json::array({std::move(tree)});
        const auto dumped = engine::DumpJson(tree);
        ASSERT_FALSE(dumped.Ok());
        EXPECT_EQ(dumped.Error(), "nested deeper than 64 levels");
    }
}

}  // namespace
}  // namespace store_test
