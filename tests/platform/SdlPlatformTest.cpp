#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <thread>
#include "platform/Platform.h"
#include "platform/Win.h"

namespace {

TEST(SdlPlatform, MessageBoxWithoutADisplayWritesCaptionAndTextToStandardError)
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ::testing::internal::CaptureStderr();
    int answer = platform().messageBox(nullptr, "moves/spell.txt:3: expected a number", "ERROR",
                                       win::MB_OK | win::MB_ICONEXCLAMATION);
    std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, 0);
    EXPECT_NE(written.find("ERROR: moves/spell.txt:3: expected a number\n"), std::string::npos) << written;
}

TEST(SdlPlatform, ClockNeverReadsZeroAndKeepsMillisecondsAsFloatSeconds)
{
    // Milliseconds, neither more nor fewer: read between two readings of the standard
    // library's steady clock, whatever time a loaded machine lets pass between them.
    auto before = std::chrono::steady_clock::now();
    uint32_t first = platform().timeMs();
    EXPECT_GT(first, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    uint32_t second = platform().timeMs();
    auto after = std::chrono::steady_clock::now();
    EXPECT_GE(second - first, 30u);
    EXPECT_LE(second - first, std::chrono::duration_cast<std::chrono::milliseconds>(after - before).count() + 1);
    // Counting from the start of the process, a float of seconds still tells consecutive
    // milliseconds apart: the game's effects step their particles by such differences.
    EXPECT_NE(static_cast<float>(second) * 0.001f, static_cast<float>(second + 1) * 0.001f);
    EXPECT_LT(second, 60u * 1000u);
}

TEST(SdlPlatform, WindowClassesRegisterOnceAndUnregisterOnce)
{
    WindowClass windowClass;
    windowClass.className = "OnceOnly";
    windowClass.proc = [](WindowHandle, unsigned, uintptr_t, intptr_t) -> intptr_t { return 0; };
    ModuleHandle module = platform().getModuleHandle();
    EXPECT_TRUE(platform().registerClass(windowClass));
    EXPECT_FALSE(platform().registerClass(windowClass));
    EXPECT_TRUE(platform().unregisterClass("OnceOnly", module));
    EXPECT_FALSE(platform().unregisterClass("OnceOnly", module));
}

TEST(SdlPlatform, QuitRequestIsDeliveredWhateverTheWindowFilter)
{
    platform().postQuitMessage(5);
    Message message;
    ASSERT_TRUE(platform().peekMessage(message, reinterpret_cast<WindowHandle>(0x1234), true));
    EXPECT_EQ(message.message, win::WM_QUIT);
    EXPECT_EQ(message.wParam, 5u);
    EXPECT_FALSE(platform().peekMessage(message, nullptr, true));
}

} // namespace
