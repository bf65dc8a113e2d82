/*
 * Checks that a set of scales draws a weight on four digit meshes by shifting their texture
 * coordinates along a strip of symbols. The fixture fills in the offsets, the digits and the
 * power-off screen by hand, then runs one frame, so a test begins with a display that is already
 * drawn. Each test sets a weight, runs a frame and reads the symbols back from the shift in u.
 */
#include "platform/render/MeshBuilder.h"
#include "props/Scales.h"
#include "support/EngineTest.h"

namespace {
// Symbol s of the strip sits at u offset 0.1 * s (s = 0 blank, d + 1 digit d).
float OffsetOf(int symbol) { return 0.1f * static_cast<float>(symbol); }
}  // namespace

class ScalesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* display = GameObject::Create("Display");
        scales = display->AddComponent<Scales>();
        for (int s = 0; s <= 10; ++s) scales->xOffset.push_back(OffsetOf(s));
        for (int i = 0; i < 4; ++i) {
            GameObject* digit = GameObject::Create("Digit");
            MeshBuilder b;
            b.AddQuad({0.2f, 0.3f});
            digit->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>(b.Build("Digit")));
            scales->_digits.push_back(digit->GetComponent<MeshFilter>());
            // Read before the scales first run, so that Shown() can subtract it and be left with
            // the shift alone.
            baseU.push_back(digit->GetComponent<MeshFilter>()->sharedMesh()->uv()[0].x);
        }
        powerOff = GameObject::Create("PowerOff");
        scales->_powerOffScreen = powerOff;
        Frames(1);
    }

    // The symbol each digit mesh shows, read back from its first vertex.
    std::vector<int> Shown() const {
        std::vector<int> symbols;
        for (size_t i = 0; i < 4; ++i) {
            float u = scales->_digits[i]->mesh()->uv()[0].x - baseU[i];
            // A shift of 0.5 is symbol 5, which is digit 4; a blank shifts by 0 and gives -1. The
            // rounding is needed because multiples of 0.1f are not exact.
            symbols.push_back(static_cast<int>(std::lround(u / 0.1f)) - 1);
        }
        return symbols;
    }

    Scales* scales = nullptr;
    GameObject* powerOff = nullptr;
    std::vector<float> baseU;
};

TEST_F(ScalesTest, ShowsTheWeightRightAlignedWithBlanksInFront) {
    constexpr int kBlank = -1;
    struct Case {
        int weight;
        std::vector<int> shown;
    };
    // Only leading places go blank: the zero inside 305 stays a digit. For 12345 shownWeight()
    // still returns the whole number.
    const Case cases[] = {
        {0, {kBlank, kBlank, kBlank, 0}},
        {7, {kBlank, kBlank, kBlank, 7}},
        {1250, {1, 2, 5, 0}},
        {305, {kBlank, 3, 0, 5}},
        {12345, {2, 3, 4, 5}},  // five digits show the last four
    };
    EXPECT_EQ(Shown(), cases[0].shown);  // drawn once when the scene starts
    for (const Case& c : cases) {
        scales->SetCurrentWeight(c.weight);
        Frames(1);
        EXPECT_EQ(Shown(), c.shown) << c.weight;
        EXPECT_EQ(scales->shownWeight(), c.weight);
    }
    EXPECT_FALSE(powerOff->activeSelf());
}

TEST_F(ScalesTest, MinusOneSwitchesTheScreenOffAndKeepsTheDigits) {
    scales->SetCurrentWeight(42);
    Frames(1);
    scales->SetCurrentWeight(-1);
    Frames(1);
    EXPECT_TRUE(powerOff->activeSelf());
    EXPECT_EQ(Shown(), (std::vector<int>{-1, -1, 4, 2}));
    // A new weight has to bring the display back and also blank the 4 left over from 42.
    scales->SetCurrentWeight(9);
    Frames(1);
    EXPECT_FALSE(powerOff->activeSelf());
    EXPECT_EQ(Shown(), (std::vector<int>{-1, -1, -1, 9}));
    EXPECT_TRUE(LogCapture::Contains("Final = 40"));  // the tens digit of 42, padded
}
