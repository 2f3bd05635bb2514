// SPDX-License-Identifier: GPL-3.0-or-later
// One parameter's binding on its own: conversions, the default snap, and
// numbers as text whatever locale the host process has set.
#include "pluginkernel/controlbinding.h"

#include "vstgui/controls/ctextlabel.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace VSTGUI;

namespace {

// Rate: 0.02 to 1.25 Hz on a volt/octave taper, 0.18 by default.
PluginParameter rateParameter()
{
    PluginParameter rate(1, "Rate", "Hz", kDoubleParameter, 0.02, 1.25, 0.18, kVoltOctaveTaper, 2);
    rate.setValue(0.18f);
    return rate;
}

TEST(ControlBinding, TheDefaultPositionGivesTheDefaultValueExactly)
{
    const PluginParameter rate = rateParameter();
    ControlBinding binding(&rate);
    binding.setFromNormalized(0.9f, nullptr);
    binding.setFromNormalized(binding.defaultNormalized(), nullptr);
    EXPECT_EQ(binding.actualValue(), 0.18f);
    EXPECT_EQ(binding.displayText(), "0.18 Hz");
}

TEST(ControlBinding, WithoutParameterInformationTheDefaultIsNotSnapped)
{
    ControlBinding binding(nullptr);
    EXPECT_FALSE(binding.hasParameterInfo());
    binding.setFromNormalized(0.25f, nullptr);
    EXPECT_EQ(binding.actualValue(), 0.25f);
}

TEST(ControlBinding, ALabelFollowsAndTheOriginDoesNot)
{
    const PluginParameter rate = rateParameter();
    ControlBinding binding(&rate);
    auto label = makeOwned<CTextLabel>(CRect(0, 0, 50, 10));
    auto origin = makeOwned<CTextLabel>(CRect(0, 0, 50, 10));
    binding.addControl(label);
    binding.addControl(origin);
    binding.addControl(label);
    EXPECT_EQ(binding.boundControls().size(), 2u);
    binding.setActualValue(1.0, origin);
    EXPECT_EQ(label->getText(), "1.00 Hz");
    EXPECT_EQ(origin->getText(), "");
    binding.removeControl(label);
    binding.setActualValue(0.5, nullptr);
    EXPECT_EQ(label->getText(), "1.00 Hz");
    EXPECT_EQ(origin->getText(), "0.50 Hz");
}

// A process-wide C locale whose decimal separator is a comma, as GTK hosts
// set from the user's environment; compiled into a private folder.
class CommaLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("brisvan-locale-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            GTEST_SKIP() << "localedef cannot make de_DE.UTF-8";
        setenv("LOCPATH", folder.c_str(), 1);
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            GTEST_SKIP() << "de_DE.UTF-8 cannot be set";
        char printed[16];
        std::snprintf(printed, sizeof printed, "%.1f", 0.5);
        ASSERT_STREQ(printed, "0,5") << "the locale is in force";
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

TEST_F(CommaLocale, ValuesArePrintedAndReadWithAPoint)
{
    const PluginParameter rate = rateParameter();
    ControlBinding binding(&rate);
    EXPECT_EQ(binding.displayText(), "0.18 Hz");
    float typed = 0.0f;
    ASSERT_TRUE(binding.readTypedValue("0.75", typed));
    EXPECT_EQ(typed, 0.75f);
    binding.setActualValue(typed, nullptr);
    EXPECT_EQ(binding.displayText(), "0.75 Hz");
}

} // namespace
