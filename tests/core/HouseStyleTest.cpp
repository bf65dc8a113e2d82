#include "core/HouseStyle.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/core/Log.h"

namespace {
// Every colour the screens name comes from the style file, in a form the
// widgets read; a name the file lacks would paint magenta.
TEST(HouseStyleTest, EveryNamedColourIsInTheStyleFile) {
    using namespace HouseStyle;
    const Colour named[] = {kBackdrop, kBackdropLight, kCard,        kCardDark,   kInk,      kInkSoft, kWhite,
                            kGreen,    kOrange,        kYellow,      kRed,        kBlue,     kGrey,    kGreenOnDark,
                            kRedOnDark, kGreyOnDark,   kShade,       kDim,        kPill,     kShine,   kShineStrong};
    const std::regex hex("#[0-9A-F]{6}([0-9A-F]{2})?");
    for (const Colour& c : named) {
        ASSERT_EQ(Colours().count(c.key()), 1u) << c.key();
        EXPECT_TRUE(std::regex_match(std::string(c.hex()), hex)) << c.key() << " " << c.hex();
    }
    EXPECT_STREQ(kInk.hex(), "#1F3050");
    EXPECT_STREQ(kShade.hex(), "#00000099");
}

TEST(HouseStyleTest, AMissingNameReadsMagentaAndSaysSo) {
    LogCapture::SetEcho(false);
    LogCapture::Clear();
    const HouseStyle::Colour unknown{"noSuchColour"};
    EXPECT_STREQ(unknown.hex(), "#FF00FF");
    EXPECT_TRUE(LogCapture::Contains("The style file has no colour 'noSuchColour'"));
}
}  // namespace
