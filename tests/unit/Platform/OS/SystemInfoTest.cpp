// System information: architecture names and codes, feature names as the log prints them, the missing
// features of known processors, and this machine's values.
#include "Platform/OS/SystemInfo.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <thread>

using namespace KestrinEngine::Platform;

// Feeds the system information functions fixed machine names, feature names and processor
// descriptions, then asks for the values of the machine the tests run on. ParseCpuInfo turns the
// text of a processor description into the input of MissingProcessorFeatures, so the feature rules
// can be checked without the processors themselves. The last test brings up SDL video and a GL
// context, because the GL strings can be read only while a context is current.
TEST(SystemInfo, ArchitectureCodesAndNames)
{
    struct Case {
        const char* machine;
        unsigned pointerBytes;
        int code;
        const char* name;
    };
    // The pointer size settles what the machine name leaves open: "x86_64" with 4-byte pointers is
    // a 32-bit process on a 64-bit system and counts as x86.
    const Case cases[] = {
        {"x86_64", 8, X64, "x64"},
        {"x86_64", 4, X86, "x86"},
        {"i686", 4, X86, "x86"},
        {"aarch64", 8, Arm, "ARM"},
        {"armv7l", 4, Arm, "ARM"},
        {"ia64", 8, Itanium, "Intel Itanium"},
        {"riscv64", 8, UnknownArchitecture, "Unknown Architecture"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArchitectureFromMachine(c.machine, c.pointerBytes), c.code) << c.machine;
        std::ostringstream name;
        WriteArchitectureName(name, c.code);
        EXPECT_EQ(name.str(), c.name);
    }
}

TEST(SystemInfo, PrettyFeatureNames)
{
    // The leading PF_ goes, and so does a trailing _AVAILABLE or _ENABLED; other endings such as
    // _EMULATED stay. Underscores become spaces.
    EXPECT_EQ(PrettyFeatureName("PF_XMMI64_INSTRUCTIONS_AVAILABLE"), "XMMI64 INSTRUCTIONS");
    EXPECT_EQ(PrettyFeatureName("PF_NX_ENABLED"), "NX");
    EXPECT_EQ(PrettyFeatureName("PF_COMPARE_EXCHANGE_DOUBLE"), "COMPARE EXCHANGE DOUBLE");
    EXPECT_EQ(PrettyFeatureName("PF_FLOATING_POINT_EMULATED"), "FLOATING POINT EMULATED");
}

TEST(SystemInfo, MissingFeaturesOfKnownProcessors)
{
    // The "vmx flags" line must not be mistaken for "flags". The second processor lists fewer
    // flags than the first, yet the features it lacks, such as xsave, are not reported missing.
    const std::string modernX86 =
        "processor\t: 0\nfpu\t\t: yes\nflags\t\t: fpu pae cx8 mmx sse sse2 nx pni cx16 xsave fsgsbase vmx\n"
        "vmx flags\t: ept vpid\n\nprocessor\t: 1\nfpu\t\t: yes\nflags\t\t: fpu pae cx8 mmx sse sse2 nx\n";
    // The vectors are compared whole, so the alphabetical order of the names is part of the
    // result.
    EXPECT_EQ(MissingProcessorFeatures(ParseCpuInfo(modernX86, X64)),
              (std::vector<std::string>{"PF_3DNOW_INSTRUCTIONS_AVAILABLE", "PF_ALPHA_BYTE_INSTRUCTIONS",
                                        "PF_ARM_64BIT_LOADSTORE_ATOMIC", "PF_ARM_DIVIDE_INSTRUCTION_AVAILABLE",
                                        "PF_ARM_EXTERNAL_CACHE_AVAILABLE", "PF_ARM_FMAC_INSTRUCTIONS_AVAILABLE",
                                        "PF_ARM_VFP_32_REGISTERS_AVAILABLE", "PF_CHANNELS_ENABLED"}));

    const std::string oldPentium = "processor\t: 0\nfdiv_bug\t: yes\nfpu\t\t: no\nflags\t\t: tsc cx8\n";
    const auto old = MissingProcessorFeatures(ParseCpuInfo(oldPentium, X86));
    const auto has = [&old](const char* name) { return std::find(old.begin(), old.end(), name) != old.end(); };
    // These two names stand for defects, and here they enter the list because fpu is "no" and
    // fdiv_bug is "yes"; the modern processor above lists neither.
    EXPECT_TRUE(has("PF_FLOATING_POINT_EMULATED"));
    EXPECT_TRUE(has("PF_FLOATING_POINT_PRECISION_ERRATA"));
    EXPECT_TRUE(has("PF_MMX_INSTRUCTIONS_AVAILABLE"));
    EXPECT_TRUE(has("PF_XMMI64_INSTRUCTIONS_AVAILABLE"));
    // The cx8 flag is what keeps this feature off the list.
    EXPECT_FALSE(has("PF_COMPARE_EXCHANGE_DOUBLE"));
    EXPECT_EQ(old.front(), "PF_3DNOW_INSTRUCTIONS_AVAILABLE");
    EXPECT_EQ(old.back(), "PF_XSAVE_ENABLED");

    const std::string arm64 = "processor\t: 0\nFeatures\t: fp asimd evtstrm aes crc32 atomics\n";
    const auto arm = MissingProcessorFeatures(ParseCpuInfo(arm64, Arm));
    // The Features line mentions neither division nor NX, yet neither is reported missing for this
    // processor. The count of 1 below also shows that a name is not listed twice.
    EXPECT_EQ(std::count(arm.begin(), arm.end(), "PF_ARM_DIVIDE_INSTRUCTION_AVAILABLE"), 0);
    EXPECT_EQ(std::count(arm.begin(), arm.end(), "PF_NX_ENABLED"), 0);
    EXPECT_EQ(std::count(arm.begin(), arm.end(), "PF_XMMI_INSTRUCTIONS_AVAILABLE"), 1);
}

TEST(SystemInfo, ThisMachine)
{
    InitSystemInfo();
    // The standard library may answer 0 when it cannot tell the count, so at least one processor
    // is expected.
    EXPECT_EQ(GetProcessorCount(), std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_GT(GetTotalSystemMemory(), 64ull * 1024 * 1024);
    EXPECT_EQ(GetTotalSystemMemory() % 4096, 0u);
#if defined(__x86_64__)
    EXPECT_EQ(GetProcessorArchitecture(), X64);
#endif
    // Another test in the same process may already have started video, and then the display values
    // need not be zero.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        const DisplayInfo noVideo = GetDisplayInfo();
        EXPECT_EQ(noVideo.width, 0);
        EXPECT_EQ(noVideo.displayCount, 0);
    }
}

TEST(SystemInfo, GLStringsAndDisplayOnceTheContextExists)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no video: " << SDL_GetError();
    // SDL applies GL attributes to windows and contexts created afterwards, so they are set before
    // the window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_Window* window = SDL_CreateWindow("system info", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // Creating the context also makes it current on this thread, which reading the GL strings
    // depends on.
    SDL_GLContext context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();

    ReadGLInfo();
    const GLInfo gl = GetGLInfo();
    EXPECT_TRUE(HasGLInfo());
    EXPECT_FALSE(gl.vendor.empty());
    EXPECT_FALSE(gl.renderer.empty());
    // A search from the end limited to position 0 tests for a prefix. A driver may answer the
    // request for 4.1 with a later 4.x, so only the major version is checked.
    EXPECT_EQ(gl.version.rfind("4.", 0), 0u) << gl.version;
    EXPECT_FALSE(gl.shadingLanguageVersion.empty());
    const DisplayInfo display = GetDisplayInfo();
    EXPECT_GT(display.width, 0);
    EXPECT_GT(display.height, 0);
    EXPECT_GE(display.displayCount, 1);

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    // SDL video stays up: shutting it down unloads the GL driver, whose leaks could then not be told apart.
}
