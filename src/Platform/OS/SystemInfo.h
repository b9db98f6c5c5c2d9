// What the program knows about its machine: the processor count and architecture, installed memory, the
// processor features it lacks (under the names the log file prints), the OpenGL strings and the displays.
// Read from /proc, sysconf, uname, OpenGL and SDL. Values are read once and may then be read from any thread.
#pragma once

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace KestrinEngine::Platform {

enum ProcessorArchitecture : int {
    X64 = 0,
    Arm = 1,
    Itanium = 2,
    X86 = 3,
    UnknownArchitecture = 4
};

// The processor as /proc/cpuinfo and uname describe it.
struct CpuDescription {
    int architecture = UnknownArchitecture;
    std::set<std::string> flags; // the "flags" (x86) or "Features" (ARM) words, plus "vmx flags"
    bool floatingPointEmulated = false;
    bool floatingPointErrata = false; // "fdiv_bug : yes"
};

struct GLInfo {
    std::string vendor, renderer, shadingLanguageVersion, version;
};

struct DisplayInfo {
    int width = 0, height = 0, refreshRate = 0, displayCount = 0;
};

// Reads the processor count and architecture; the program's first call. Later calls change nothing.
void InitSystemInfo();
// Logical processors online (at least 1).
unsigned GetProcessorCount();
int GetProcessorArchitecture();
// "x64", "ARM", "Intel Itanium", "x86" or "Unknown Architecture".
void WriteArchitectureName(std::ostream& out, int architecture);
// Installed physical memory in bytes.
std::uint64_t GetTotalSystemMemory();

// The architecture code for a uname machine name; `pointerBytes` tells a 32-bit process on a 64-bit kernel.
int ArchitectureFromMachine(const std::string& machine, unsigned pointerBytes = sizeof(void*));
CpuDescription ParseCpuInfo(const std::string& cpuinfoText, int architecture);
// The processor-feature names the log lists as unsupported, in the log's order.
std::vector<std::string> MissingProcessorFeatures(const CpuDescription& cpu);
// This machine's missing features.
std::vector<std::string> GetMissingProcessorFeatures();
// "PF_XMMI64_INSTRUCTIONS_AVAILABLE" → "XMMI64 INSTRUCTIONS", "PF_NX_ENABLED" → "NX".
std::string PrettyFeatureName(const std::string& featureName);

// Reads the four OpenGL strings of the current context (call on the thread that owns it).
void ReadGLInfo();
// The strings ReadGLInfo read; empty before that.
GLInfo GetGLInfo();
bool HasGLInfo();

// The primary display's current mode and the number of displays; zeros when SDL video is not running.
DisplayInfo GetDisplayInfo();

} // namespace KestrinEngine::Platform
