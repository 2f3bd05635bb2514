// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel's path to the host side: parameter updates become
// setParamNormalized calls on the controller.
#include "pluginhostconnector.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Oriel;

namespace {

// A controller with one parameter on 0..10 that records what it is given.
class RecordingController : public EditController
{
public:
    RecordingController()
    {
        parameters.addParameter(new RangeParameter(STR16("Ten"), 4, nullptr, 0.0, 10.0, 0.0));
    }
    tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override
    {
        received.emplace_back(id, value);
        return EditController::setParamNormalized(id, value);
    }
    std::vector<std::pair<ParamID, ParamValue>> received;
};

} // namespace

TEST(PluginHostConnector, ParameterUpdatesReachTheControllerInOrder)
{
    IPtr<RecordingController> controller(new RecordingController, false);
    PluginHostConnector connector(controller);

    HostMessage message;
    message.parameterUpdates = {{4, 2.5}, {4, 10.0}, {99, 0.25}};
    connector.notifyHost(message);

    ASSERT_EQ(controller->received.size(), 3u);
    EXPECT_EQ(controller->received[0], std::make_pair(ParamID(4), 0.25));
    EXPECT_EQ(controller->received[1], std::make_pair(ParamID(4), 1.0));
    // An id without a host parameter passes the value through unconverted;
    // the controller decides what to do with it.
    EXPECT_EQ(controller->received[2], std::make_pair(ParamID(99), 0.25));
    EXPECT_EQ(controller->getParamNormalized(4), 1.0);
}

TEST(PluginHostConnector, OtherMessagesAndAMissingPluginChangeNothing)
{
    IPtr<RecordingController> controller(new RecordingController, false);
    PluginHostConnector connector(controller);
    HostMessage message;
    message.code = 1;
    message.parameterUpdates = {{4, 5.0}};
    connector.notifyHost(message);
    EXPECT_TRUE(controller->received.empty());

    PluginHostConnector unplugged(nullptr);
    message.code = HostMessage::ParameterUpdates;
    unplugged.notifyHost(message); // must not crash
}
