/*
 * Checks how animation XML becomes lookup tables of lone tracks and track groups, which faults in
 * the XML or in a lookup end in a fatal error, and how single numbers are parsed. The table tests
 * feed small XML texts through one helper that parses and loads them, then query the result by
 * name and index. The number test bypasses the tables and compares the attribute reader directly
 * with strtod.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Common/AnimationUtils/AllAnimationsData.h"
#include "Common/AnimationUtils/AnimationXml.h"
#include "Common/Utils/UtilFunctions.h"
#include "unit/Common/FatalText.h"

namespace {

// The parsed document is destroyed on return, so the lookups in the tests run after the XML is
// gone.
AllAnimationsData Read(const std::string& xml)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    AllAnimationsData data;
    data.InitAll(doc.document_element());
    return data;
}

using unittest::FatalText;

} // namespace

TEST(AnimationData, ReadsTracksGroupsAndSkipsOtherChildren)
{
    // The names overlap on purpose: two lone tracks, a group, that group's tracks and a stray
    // element all use A, so a mix-up between them shows in the counts and values below.
    const auto data = Read(R"(<Root>
        <!-- comment -->
        <Stray swcName="A"/>
        <SSA swcName="A">
          <DefaultDelay value="0.25"/><DefaultDuration value="2"/>
          <Frames><F t="0" x="1" y="2" sX="1.5" sY="0.5" skewX="3" skewY="4" r="90" a="0.75"/></Frames>
          <F t="0.5"/>
          <F t="1" x=""/>
        </SSA>
        <SSA swcName="A"><DefaultDuration value="9"/></SSA>
        <MSA swcName="A">
          <SSA swcName="A"><Name value="first"/><F t="0.2" a="1"/></SSA>
          <Wrap><SSA swcName="A"><Name value="second"/></SSA></Wrap>
        </MSA>
        <SSA swcName="Empty"/>
      </Root>)");
    auto track = data.GetSingleAnimationData("A");
    // One frame sits in a Frames wrapper and two stand directly in the track; all three count.
    EXPECT_EQ(track->CountFrames(), 3);
    EXPECT_DOUBLE_EQ(track->DefaultDelay(), 0.25);
    EXPECT_DOUBLE_EQ(track->DefaultDuration(), 2);  // the first of two lone tracks named A
    const auto& f = track->GetFrameData(0);
    // Each channel on its own: a sum would not see two channels read into each other's place.
    EXPECT_EQ(std::vector<double>({f.x, f.y, f.scaleX, f.scaleY, f.skewX, f.skewY, f.rotation, f.alpha}),
        std::vector<double>({1, 2, 1.5, 0.5, 3, 4, 90, 0.75}));
    // Omitted channels are 0, not 1.
    EXPECT_DOUBLE_EQ(track->GetFrameData(1).scaleX, 0);
    EXPECT_DOUBLE_EQ(track->GetFrameData(1).alpha, 0);

    auto group = data.GetMultipleAnimationData("A");
    // The second track is nested in Wrap and is still found, while the lone tracks named A are not
    // part of the group. An ASSERT is used because the next lines index both tracks.
    ASSERT_EQ(group->CountSingleAnimationsData(), 2);
    EXPECT_EQ(group->GetSingleAnimationData(0)->Name(), "first");
    EXPECT_EQ(group->GetSingleAnimationData(1)->Name(), "second");
    EXPECT_EQ(group->GetSingleAnimationData(1)->CountFrames(), 0);

    auto empty = data.GetSingleAnimationData("Empty");
    EXPECT_EQ(empty->CountFrames(), 0);
    EXPECT_DOUBLE_EQ(empty->DefaultDelay(), 0);
    EXPECT_DOUBLE_EQ(empty->DefaultDuration(), 0);
}

TEST(AnimationData, FailuresTable)
{
    struct Case {
        std::string xml;
        std::string lookup;  // "s:" lone track, "m:" group, "" none
        std::string message;
    };
    // Frame times must rise strictly and stay within 0 to 1, so a repeated 0.5 fails as well as a
    // step back to 0.2. A group's tracks must share its swcName and differ in name, and lone
    // tracks and groups are looked up separately even under the same name.
    const Case cases[] = {
        {R"(<R><SSA swcName="T"><F t="0"/><F t="0.5"/><F t="0.5"/></SSA></R>)", "",
         "SingleAnimationData::AddData - time is less or equal than last: 0.5, 0.5"},
        {R"(<R><SSA swcName="T"><F t="0.5"/><F t="0.2"/></SSA></R>)", "",
         "SingleAnimationData::AddData - time is less or equal than last: 0.5, 0.2"},
        {R"(<R><SSA swcName="T"><F t="1.2"/></SSA></R>)", "", "SingleAnimationData::AddData - wrong time: 1.2"},
        {R"(<R><SSA swcName="T"><F t="-0.1"/></SSA></R>)", "", "SingleAnimationData::AddData - wrong time: -0.1"},
        {R"(<R><MSA swcName="G"><SSA swcName="H"/></MSA></R>)", "",
         "MultipleAnimationData::AddData - is not the same swcName: G, H"},
        {R"(<R><MSA swcName="G"><SSA swcName="G"/><SSA swcName="G"/></MSA></R>)", "",
         "MultipleAnimationData::AddData - is the same name: G"},
        {R"(<R><MSA swcName="G"><SSA swcName="G"><Name value="n"/></SSA></MSA></R>)", "s:G",
         "AllAnimationsData::GetSingleAnimationData - data not found: G"},
        {R"(<R><SSA swcName="G"/></R>)", "m:G", "AllAnimationsData::GetMultipleAnimationData - data not found: G"},
        {R"(<R><SSA swcName="T"><F t="0.5"/></SSA></R>)", "f:1", "SingleAnimationData::GetFrameData - wrong idx: 1"},
        {R"(<R><MSA swcName="G"><SSA swcName="G"/></MSA></R>)", "t:-1",
         "MultipleAnimationData::GetSingleAnimation - wrong idx: -1"},
    };
    for (const Case& c : cases) {
        const std::string message = FatalText([&] {
            // Rows with an empty lookup must fail while loading; the others must load and fail in
            // the query below.
            auto data = Read(c.xml);
            if (c.lookup == "s:G") {
                data.GetSingleAnimationData("G");
            } else if (c.lookup == "m:G") {
                data.GetMultipleAnimationData("G");
            } else if (c.lookup == "f:1") {
                // The track has one frame, so index 1 is the first one past the end.
                data.GetSingleAnimationData("T")->GetFrameData(1);
            } else if (c.lookup == "t:-1") {
                data.GetMultipleAnimationData("G")->GetSingleAnimationData(-1);
            }
        });
        // The whole text is compared, with prefix and tail, so a change in how a number is printed
        // fails here too.
        EXPECT_EQ(message, "[Error] " + c.message + ";l=0") << c.xml;
    }
}

// The fast reading of reals must give strtod's value bit for bit, for plain decimals and
// for every text it leaves to strtod.
TEST(AnimationData, RealsReadAsStrtodReadsThem)
{
    // The texts include overflow to infinity (1e400), the smallest subnormal (4.9e-324), underflow
    // to zero (1e-330), a hexadecimal 8 (0x1p3), trailing letters (1.5abc reads as 1.5) and text
    // with no number, which gives 0.
    for (const char* text : {"0", "-0", "0.1", "1.0605", "-12.5e-3", "3E2", "0.30000000000000004", "1e400", "-1e400",
             "4.9e-324", "1e-330", "  2.5", "+7", "0x1p3", ".5", "5.", "1.5abc", "", "-", "inf", "nan", "junk"}) {
        pugi::xml_document doc;
        doc.append_child("F").append_attribute("x") = text;
        const double expected = text[0] ? std::strtod(text, nullptr) : 0.0;
        const double read = AnimationXml::Real(doc.child("F"), "x");
        // NaN can have many bit patterns, so it is only tested for being NaN. Elsewhere the bytes
        // are compared, which tells -0 from 0 where == would not.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(read)) << text;
        else
            EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << "\"" << text << "\" read as " << read << ", strtod gives " << expected;
    }
    pugi::xml_document doc;
    // An absent attribute reads as 0, the same as an empty one.
    EXPECT_EQ(AnimationXml::Real(doc.append_child("F"), "missing"), 0.0);
}
