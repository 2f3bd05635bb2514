// SPDX-License-Identifier: GPL-3.0-or-later
// The host's run loop and plug frame, as a plug-in editor uses them.
#include "hosting/plug_frame.h"
#include "hosting/run_loop_linux.h"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

using namespace Steinberg;
using vst3host::PlugFrame;
using vst3host::RunLoop;

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// A handler for descriptors and timers whose callback the test chooses; it
// counts its references so the test sees what the loop holds.
class Handler : public Linux::IEventHandler, public Linux::ITimerHandler
{
public:
    // The call is counted before onCall runs, so a callback that unregisters its own handler still
    // has that call counted.
    std::function<void ()> onCall;
    int calls = 0;
    // Starts at 1 for the test's own reference, so any count above 1 is held by the loop; addRef
    // and release only count and never delete, because the handlers live on the stack.
    uint32 references = 1;

    void PLUGIN_API onFDIsSet (Linux::FileDescriptor) override { call (); }
    void PLUGIN_API onTimer () override { call (); }
    // Reports no interface for any id and clears obj, since the tests need only the counting.
    tresult PLUGIN_API queryInterface (const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef () override { return ++references; }
    uint32 PLUGIN_API release () override { return --references; }

private:
    void call ()
    {
        ++calls;
        if (onCall)
            onCall ();
    }
};
#pragma GCC diagnostic pop

// A pipe whose read end fds[0] becomes readable once signal writes one byte to fds[1]; drain reads
// that byte back so the end is quiet again, and both ends are closed when it goes.
struct Pipe
{
    int fds[2] {-1, -1};
    Pipe () { EXPECT_EQ (pipe (fds), 0); }
    ~Pipe ()
    {
        for (int fd : fds)
            if (fd >= 0)
                close (fd);
    }
    void signal () { EXPECT_EQ (write (fds[1], "x", 1), 1); }
    void drain ()
    {
        char byte;
        EXPECT_EQ (read (fds[0], &byte, 1), 1);
    }
};

} // namespace

TEST (RunLoop, CallsHandlersOfReadableDescriptorsAndRepeatsTimers)
{
    RunLoop loop;
    Pipe quiet, busy;
    Handler idle, reader, timer;
    // poll keeps reporting the read end while the byte is unread, so the reader drains it; without
    // that it would be called on every pass and reader.calls would grow past 1.
    reader.onCall = [&] { busy.drain (); };
    EXPECT_EQ (loop.registerEventHandler (&idle, quiet.fds[0]), kResultTrue);
    EXPECT_EQ (loop.registerEventHandler (&reader, busy.fds[0]), kResultTrue);
    EXPECT_EQ (loop.registerTimer (&timer, 5), kResultTrue);
    // One reference is the test's own and the other is the one the registration took.
    EXPECT_EQ (reader.references, 2u);

    busy.signal ();
    // With a 5 ms timer, three calls show that it repeats rather than firing once; the quiet pipe
    // is never written, so idle must stay at 0.
    EXPECT_TRUE (loop.runUntil ([&] { return reader.calls == 1 && timer.calls >= 3; }, 5000));
    EXPECT_EQ (idle.calls, 0);
    EXPECT_EQ (reader.calls, 1);

    EXPECT_EQ (loop.unregisterEventHandler (&reader), kResultTrue);
    // The entry is already gone, so a second removal finds nothing.
    EXPECT_EQ (loop.unregisterEventHandler (&reader), kResultFalse);
    EXPECT_EQ (loop.unregisterTimer (&timer), kResultTrue);
    EXPECT_EQ (reader.references, 1u);
    EXPECT_EQ (timer.references, 1u);
    const int timerCalls = timer.calls;
    // Neither this signal nor 30 ms of time may reach handlers that were unregistered.
    busy.signal ();
    loop.runFor (30);
    EXPECT_EQ (reader.calls, 1);
    EXPECT_EQ (timer.calls, timerCalls);

    // A null handler and a negative descriptor are refused before any reference is taken.
    EXPECT_EQ (loop.registerEventHandler (nullptr, 0), kInvalidArgument);
    EXPECT_EQ (loop.registerEventHandler (&idle, -1), kInvalidArgument);
    EXPECT_EQ (loop.registerTimer (nullptr, 10), kInvalidArgument);
    // idle is still registered here; removing it hands back the loop's reference and leaves only
    // the test's.
    loop.unregisterEventHandler (&idle);
    EXPECT_EQ (idle.references, 1u);
}

TEST (RunLoop, HandlersAndTimersMayUnregisterThemselvesAndOthersInTheirCallbacks)
{
    Handler first, second, selfTimer, otherTimer, lateTimer;
    RunLoop loop; // releases what is left registered before the handlers go
    Pipe a, b;
    // Both descriptors are ready in the same pass; the first handler removes
    // the second before its turn, and itself.
    first.onCall = [&] {
        loop.unregisterEventHandler (&second);
        loop.unregisterEventHandler (&first);
    };
    loop.registerEventHandler (&first, a.fds[0]);
    loop.registerEventHandler (&second, b.fds[0]);
    a.signal ();
    b.signal ();
    // One pass polls both descriptors together; second is skipped because its entry is checked
    // again after first's callback removed it.
    loop.runOnce (1000);
    EXPECT_EQ (first.calls, 1);
    EXPECT_EQ (second.calls, 0);
    // Both removals returned the loop's references, including first's removal of itself while its
    // callback ran.
    EXPECT_EQ (loop.eventHandlerCount (), 0u);
    EXPECT_EQ (first.references, 1u);
    EXPECT_EQ (second.references, 1u);

    // A timer that ends itself and another one, and starts a third.
    selfTimer.onCall = [&] {
        loop.unregisterTimer (&selfTimer);
        loop.unregisterTimer (&otherTimer);
        // Registered inside a callback, lateTimer is not among the timers found due in this pass,
        // so it first fires on a later one.
        loop.registerTimer (&lateTimer, 1);
    };
    loop.registerTimer (&selfTimer, 1);
    loop.registerTimer (&otherTimer, 1);
    // Two calls of lateTimer show that a timer added in a callback keeps repeating.
    EXPECT_TRUE (loop.runUntil ([&] { return lateTimer.calls >= 2; }, 5000));
    EXPECT_EQ (selfTimer.calls, 1);
    EXPECT_LE (otherTimer.calls, 1); // due in the same pass, or never
    // Only lateTimer is left, and the loop's destructor releases it.
    EXPECT_EQ (loop.timerCount (), 1u);
}

TEST (RunLoop, ADescriptorClosedWithoutUnregisteringNeitherSpinsNorCalls)
{
    RunLoop loop;
    Handler handler;
    int fds[2];
    ASSERT_EQ (pipe (fds), 0);
    loop.registerEventHandler (&handler, fds[0]);
    // Both ends are closed while the loop still polls the read end.
    close (fds[0]);
    close (fds[1]);
    loop.runFor (30);
    EXPECT_EQ (handler.calls, 0);
    EXPECT_EQ (loop.eventHandlerCount (), 1u); // the plug-in still owns the registration
    // Gives back the reference the registration took.
    loop.unregisterEventHandler (&handler);
}

TEST (RunLoop, ReleasesWhatIsStillRegisteredWhenItGoes)
{
    Handler handler;
    {
        RunLoop loop;
        Pipe p;
        loop.registerEventHandler (&handler, p.fds[0]);
        loop.registerTimer (&handler, 10);
        // The test's reference plus one for each registration, as event handler and as timer.
        EXPECT_EQ (handler.references, 3u);
    }
    // Destroying the loop released both registrations.
    EXPECT_EQ (handler.references, 1u);
}

TEST (PlugFrame, OffersTheRunLoopAndPassesResizeRequestsOn)
{
    RunLoop loop;
    std::vector<ViewRect> asked;
    PlugFrame* frameSeen = nullptr;
    PlugFrame frame (&loop, [&] (IPlugView*, ViewRect& size) {
        asked.push_back (size);
        // A request made while one is handled is refused.
        ViewRect again (0, 0, 1, 1);
        // A resize asked for from inside the callback gets kResultFalse while the outer request is
        // still being handled.
        EXPECT_EQ (frameSeen->resizeView (reinterpret_cast<IPlugView*> (&loop), &again), kResultFalse);
        return kResultTrue;
    });
    frameSeen = &frame;

    void* object = nullptr;
    ASSERT_EQ (frame.queryInterface (Linux::IRunLoop_iid, &object), kResultOk);
    EXPECT_EQ (object, static_cast<Linux::IRunLoop*> (&loop));
    // The query took a reference on the loop, which the next line gives back.
    EXPECT_EQ (loop.references (), 2u);
    static_cast<Linux::IRunLoop*> (object)->release ();
    ASSERT_EQ (frame.queryInterface (IPlugFrame_iid, &object), kResultOk);
    EXPECT_EQ (object, static_cast<IPlugFrame*> (&frame));
    frame.release ();
    EXPECT_EQ (frame.queryInterface (Linux::IEventHandler_iid, &object), kNoInterface);
    EXPECT_EQ (object, nullptr);

    // Any pointer serves as the view here: the frame only passes it on.
    auto* view = reinterpret_cast<IPlugView*> (&loop);
    ViewRect size (0, 0, 300, 200);
    EXPECT_EQ (frame.resizeView (view, &size), kResultTrue);
    ASSERT_EQ (asked.size (), 1u);
    EXPECT_EQ (asked[0].getWidth (), 300);
    // A null view or a null rectangle is an invalid argument.
    EXPECT_EQ (frame.resizeView (nullptr, &size), kInvalidArgument);
    EXPECT_EQ (frame.resizeView (view, nullptr), kInvalidArgument);

    // A frame with neither a run loop nor a resize callback offers no IRunLoop and refuses
    // resizes.
    PlugFrame withoutLoop (nullptr, nullptr);
    EXPECT_EQ (withoutLoop.queryInterface (Linux::IRunLoop_iid, &object), kNoInterface);
    EXPECT_EQ (withoutLoop.resizeView (view, &size), kResultFalse);
}
