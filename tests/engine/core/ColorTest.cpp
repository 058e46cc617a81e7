/*
 * Checks how Color moves between float channels, bytes, hex text and packed integers, and how its
 * operators treat values outside 0 to 1. Clamping and rounding happen only on conversion:
 * arithmetic keeps what it computes, while ToHex and ToRGBA32 squeeze the result into bytes. The
 * parsing tests go the other way and compare the packed value, which shows the four channels in
 * one number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Color.h"

using engine::Color;

TEST(Color, ChannelsRoundToTheNearestByteWithinRange) {
    struct Case { float channel; int byte; };
    // 0.976 * 255 is 248.88 and gives 249, while 0.5 * 255 is 127.5 and goes up to 128. NaN and
    // the infinities need a defined answer before the cast, because converting them to an integer
    // type is undefined in C++.
    const Case cases[] = {{0.0f, 0},    {1.0f, 255},  {0.976f, 249}, {0.129f, 33},       {0.5f, 128},
                          {-0.2f, 0},   {1.7f, 255},  {1e30f, 255},  {INFINITY, 255},    {-INFINITY, 0},
                          {NAN, 0},     {0.001f, 0},  {0.003f, 1}};
    for (const Case& c : cases) EXPECT_EQ(Color::ToByte(c.channel), c.byte) << c.channel;
}

TEST(Color, HexTextDropsAlphaAndPacksInOrder) {
    Color c(0.976f, 0.129f, 1.0f, 0.5f);
    EXPECT_EQ(c.ToHex(), "F921FF");
    EXPECT_EQ(c.ToRGBA32(), 0xF921FF80u);
    EXPECT_EQ(Color::Black().ToHex(), "000000");
    // Here the clamp shows in text: 2 becomes FF, -1 becomes 00 and 0.5 becomes 80.
    EXPECT_EQ(Color(2, -1, 0.5f).ToHex(), "FF0080");
}

TEST(Color, FromHexReadsSixOrEightDigits) {
    struct Case { const char* text; bool ok; uint32_t rgba; };
    const Case cases[] = {
        {"F921FF", true, 0xF921FFFFu},  {"#f921ff", true, 0xF921FFFFu}, {"F921FF80", true, 0xF921FF80u},
        {"#00000000", true, 0x00000000u}, {"", false, 0},               {"#", false, 0},
        {"F921F", false, 0},            {"F921FF8", false, 0},           {"G921FF", false, 0},
        {"##F921FF", false, 0},         {" F921FF", false, 0},           {"F921FF800", false, 0},
    };
    for (const Case& c : cases) {
        // Starting from red rather than the default colour makes a partial write by a failed parse
        // visible.
        Color out = Color::Red();
        EXPECT_EQ(Color::FromHex(c.text, out), c.ok) << c.text;
        if (c.ok) EXPECT_EQ(out.ToRGBA32(), c.rgba) << c.text;
        else EXPECT_EQ(out, Color::Red()) << "failed parse must leave the colour alone: " << c.text;
    }
}

TEST(Color, HexRoundTripsEveryByteExactly) {
    for (int v = 0; v < 256; ++v) {
        // Red rises while green falls, so swapped channels would show for each v; v / 255.0f is
        // often inexact, and rounding to nearest recovers v.
        Color c(v / 255.0f, (255 - v) / 255.0f, 0.0f);
        Color back;
        ASSERT_TRUE(Color::FromHex(c.ToHex(), back));
        EXPECT_EQ(back.ToRGBA32(), c.ToRGBA32()) << v;
    }
}

TEST(Color, ArithmeticAndLerp) {
    EXPECT_EQ(Color(0.25f, 0.5f, 1, 1) * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.125f, 0.25f, 0.5f, 0.5f));
    // Alpha is subtracted like the other channels, so two opaque colours leave 0.
    EXPECT_EQ(Color::White() - Color::Red(), Color(0, 1, 1, 0));
    EXPECT_EQ(Color::Red() + Color::Green(), Color(1, 1, 0, 2));  // arithmetic does not clamp
    EXPECT_EQ(2.0f * Color::Gray(), Color(1, 1, 1, 2));

    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), -1.0f), Color::Black());
}

TEST(Color, DefaultIsTransparentBlackAndConstantsAreOpaque) {
    EXPECT_EQ(Color(), Color::Clear());
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    for (Color c : {Color::White(), Color::Black(), Color::Red(), Color::Green(), Color::Blue(), Color::Yellow(),
                    Color::Gray()})
        EXPECT_EQ(c.a, 1.0f) << c.ToString();
}

TEST(Color, ToStringShowsFourChannels) {
    EXPECT_EQ(Color(1, 0.5f, 0, 0.25f).ToString(), "RGBA(1, 0.5, 0, 0.25)");
}
