// SPDX-License-Identifier: GPL-3.0-or-later
// One parameter's binding on its own: conversions, the default snap, and
// numbers as text whatever locale the host process has set, in the editor
// and in the host's own parameter list.
#include "peakparameter.h"
#include "pluginkernel/controlbinding.h"
#include "support/hostedplugin.h"

#include "vstgui/controls/ctextlabel.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
    // Runs what in the classic "C" locale and gives the comma locale back.
    template <class What> auto inClassicLocale(What what)
    {
        std::setlocale(LC_ALL, "C");
        auto result = what();
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        return result;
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

// What a host shows and reads in its own parameter list: every parameter's
// text at a few values, and the values read back from those texts, are the
// same as in the "C" locale.
TEST_F(CommaLocale, HostParameterTextsAreTheSameAsInTheClassicLocale)
{
    using namespace Steinberg;
    using namespace Steinberg::Vst;
    HostedPlugin plugin;
    ASSERT_TRUE(plugin.ready()) << plugin.error();
    IEditController* controller = plugin.controller();
    struct Seen {
        std::u16string text;
        ParamValue readBack = -1.0;
    };
    const auto seeAll = [&] {
        std::vector<Seen> seen;
        for (int32 i = 0; i < controller->getParameterCount(); ++i) {
            ParameterInfo info{};
            controller->getParameterInfo(i, info);
            for (ParamValue normalized : {0.0, 0.37, 1.0}) {
                String128 text{};
                controller->getParamStringByValue(info.id, normalized, text);
                Seen one{u16(text)};
                controller->getParamValueByString(info.id, text, one.readBack);
                seen.push_back(one);
            }
        }
        return seen;
    };
    const std::vector<Seen> classic = inClassicLocale(seeAll);
    const std::vector<Seen> comma = seeAll();
    ASSERT_EQ(comma.size(), classic.size());
    ASSERT_GT(comma.size(), 100u);
    for (size_t i = 0; i < comma.size(); ++i) {
        const std::string shown(comma[i].text.begin(), comma[i].text.end());
        EXPECT_EQ(comma[i].text, classic[i].text) << i;
        EXPECT_EQ(comma[i].readBack, classic[i].readBack) << shown;
        EXPECT_EQ(shown.find(','), std::string::npos) << shown;
    }
    // Depth, 0 to 100 %, halfway: a host typing "50.5" gets 50.5 %.
    ParamValue typed = -1.0;
    ASSERT_EQ(controller->getParamValueByString(2, const_cast<TChar*>(STR16("50.5")), typed), kResultTrue);
    EXPECT_NEAR(typed, 0.505, 1e-9);

    // The read-only level parameter of meters.
    IPtr<Oriel::PeakParameter> peak(new Oriel::PeakParameter(ParameterInfo::kIsReadOnly, 42, STR16("Peak")), false);
    String128 text{};
    peak->toString(0.5, text);
    EXPECT_EQ(u16(text), u"0.500");
}

} // namespace
