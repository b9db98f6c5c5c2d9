// System information from /proc, sysconf, uname, OpenGL and SDL.
#include "Platform/OS/SystemInfo.h"

#include "Platform/OS/TrimBlanks.h"
#include "Platform/OS/WholeFile.h"

#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <sstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace KestrinEngine::Platform {

namespace {

// Gathers facts about the machine, its processor, the OpenGL driver and the display. Processor
// count and architecture are read once and then kept, while the OpenGL strings are stored by
// ReadGLInfo under a lock for later readers. Memory, processor features and display data are
// fetched anew on each call. The feature list is made in two steps: ParseCpuInfo turns the text of
// /proc/cpuinfo into a set of flags, and MissingProcessorFeatures runs the table of tests over
// that set.
struct SystemValues {
    unsigned processorCount = 1;
    int architecture = UnknownArchitecture;
};

std::once_flag systemOnce;
SystemValues systemValues;

// Guards glInfo and glRead together, so a reader never finds half-replaced strings.
std::mutex glLock;
GLInfo glInfo;
bool glRead = false;

const SystemValues& Values()
{
    // The first caller does the reading, and others arriving meanwhile wait for it. Afterwards the
    // values do not change, so the returned reference can be read without a lock.
    std::call_once(systemOnce, [] {
        const long online = sysconf(_SC_NPROCESSORS_ONLN);
        // sysconf returns -1 when it cannot tell; callers still get at least one processor.
        systemValues.processorCount = online > 0 ? static_cast<unsigned>(online) : 1u;
        utsname name{};
        if (uname(&name) == 0)
            systemValues.architecture = ArchitectureFromMachine(name.machine);
    });
    return systemValues;
}

std::string ReadFile(const char* path)
{
    return ReadWholeFile(path).text;
}

// One entry of the feature table: the name and whether the feature is present on `cpu`.
struct FeatureTest {
    const char* name;
    bool (*present)(const CpuDescription& cpu);
    // The result of `present` that puts the row on the list. With false a feature is listed when
    // absent, as for MMX; with true it is a defect, listed when the processor has it, as for
    // floating-point errata.
    bool listedWhenPresent;
};

bool Has(const CpuDescription& cpu, const char* flag)
{
    return cpu.flags.count(flag) != 0;
}

bool IsArm64(const CpuDescription& cpu)
{
    // The kernel names these flags "asimd" and "fp" on 64-bit ARM, where 32-bit kernels write
    // "neon" and "vfp", so they tell the two apart under the single Arm value.
    return cpu.architecture == Arm && (Has(cpu, "asimd") || Has(cpu, "fp"));
}

bool IsX86(const CpuDescription& cpu)
{
    return cpu.architecture == X64 || cpu.architecture == X86;
}

// The order of the rows is the order of the resulting list. A row whose test returns false
// outright, such as PF_CHANNELS_ENABLED, is listed for every processor.
const FeatureTest featureTable[] = {
    {"PF_3DNOW_INSTRUCTIONS_AVAILABLE", [](const CpuDescription& c) { return Has(c, "3dnow"); }, false},
    {"PF_ALPHA_BYTE_INSTRUCTIONS", [](const CpuDescription&) { return false; }, false},
    {"PF_ARM_64BIT_LOADSTORE_ATOMIC", [](const CpuDescription& c) { return IsArm64(c); }, false},
    {"PF_ARM_DIVIDE_INSTRUCTION_AVAILABLE",
     [](const CpuDescription& c) { return IsArm64(c) || Has(c, "idiva") || Has(c, "idivt"); }, false},
    {"PF_ARM_EXTERNAL_CACHE_AVAILABLE", [](const CpuDescription&) { return false; }, false},
    {"PF_ARM_FMAC_INSTRUCTIONS_AVAILABLE", [](const CpuDescription& c) { return IsArm64(c) || Has(c, "vfpv4"); },
     false},
    {"PF_ARM_VFP_32_REGISTERS_AVAILABLE", [](const CpuDescription& c) { return IsArm64(c) || Has(c, "vfpd32"); },
     false},
    {"PF_CHANNELS_ENABLED", [](const CpuDescription&) { return false; }, false},
    {"PF_COMPARE_EXCHANGE_DOUBLE", [](const CpuDescription& c) { return Has(c, "cx8") || IsArm64(c); }, false},
    {"PF_COMPARE_EXCHANGE128", [](const CpuDescription& c) { return Has(c, "cx16") || Has(c, "atomics"); }, false},
    // Every Linux process can end itself at once (abort), which is what the fail-fast service offers.
    {"PF_FASTFAIL_AVAILABLE", [](const CpuDescription&) { return true; }, false},
    {"PF_FLOATING_POINT_EMULATED", [](const CpuDescription& c) { return c.floatingPointEmulated; }, true},
    {"PF_FLOATING_POINT_PRECISION_ERRATA", [](const CpuDescription& c) { return c.floatingPointErrata; }, true},
    {"PF_MMX_INSTRUCTIONS_AVAILABLE", [](const CpuDescription& c) { return Has(c, "mmx"); }, false},
    {"PF_NX_ENABLED", [](const CpuDescription& c) { return Has(c, "nx") || IsArm64(c); }, false},
    {"PF_PAE_ENABLED", [](const CpuDescription& c) { return Has(c, "pae") || IsArm64(c); }, false},
    {"PF_RDWRFSGSBASE_AVAILABLE", [](const CpuDescription& c) { return Has(c, "fsgsbase"); }, false},
    {"PF_SECOND_LEVEL_ADDRESS_TRANSLATION", [](const CpuDescription& c) { return Has(c, "ept") || Has(c, "npt"); },
     false},
    {"PF_SSE3_INSTRUCTIONS_AVAILABLE", [](const CpuDescription& c) { return Has(c, "pni"); }, false},
    {"PF_VIRT_FIRMWARE_ENABLED", [](const CpuDescription& c) { return Has(c, "vmx") || Has(c, "svm"); }, false},
    {"PF_XMMI_INSTRUCTIONS_AVAILABLE", [](const CpuDescription& c) { return Has(c, "sse"); }, false},
    {"PF_XMMI64_INSTRUCTIONS_AVAILABLE", [](const CpuDescription& c) { return Has(c, "sse2"); }, false},
    {"PF_XSAVE_ENABLED", [](const CpuDescription& c) { return Has(c, "xsave"); }, false},
};

std::string GLString(GLenum name)
{
    // glGetString returns null on an error, for example for a name the context does not know; that
    // becomes an empty string.
    const GLubyte* value = glGetString(name);
    return value ? reinterpret_cast<const char*>(value) : "";
}

} // namespace

void InitSystemInfo()
{
    Values();
}

unsigned GetProcessorCount()
{
    return Values().processorCount;
}

int GetProcessorArchitecture()
{
    return Values().architecture;
}

void WriteArchitectureName(std::ostream& out, int architecture)
{
    switch (architecture) {
    case X64: out << "x64"; break;
    case Arm: out << "ARM"; break;
    case Itanium: out << "Intel Itanium"; break;
    case X86: out << "x86"; break;
    default: out << "Unknown Architecture"; break;
    }
}

std::uint64_t GetTotalSystemMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // Both factors are widened before multiplying, because where long has 32 bits the product
    // could overflow: 2097152 pages of 4096 bytes are 8589934592 bytes.
    if (pages > 0 && pageSize > 0)
        return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    // Fallback when sysconf gives no answer.
    std::istringstream meminfo(ReadFile("/proc/meminfo"));
    std::string key;
    std::uint64_t kibibytes = 0;
    while (meminfo >> key) {
        // The file counts in units of 1024 bytes: "MemTotal: 16384 kB" gives 16777216.
        if (key == "MemTotal:" && meminfo >> kibibytes)
            return kibibytes * 1024;
        // Skips the rest of the line, so the next word read is again the key at the start of a
        // line.
        meminfo.ignore(4096, '\n');
    }
    return 0;
}

int ArchitectureFromMachine(const std::string& machine, unsigned pointerBytes)
{
    // uname describes the kernel, not this program: a 32-bit build on a 64-bit kernel also sees
    // "x86_64", and its 4-byte pointers make it X86.
    if (machine == "x86_64" || machine == "amd64")
        return pointerBytes == 4 ? X86 : X64;
    if (machine == "i386" || machine == "i486" || machine == "i586" || machine == "i686" || machine == "x86")
        return X86;
    // rfind with position 0 can match only at the start, so this is a prefix test that takes in
    // names such as "armv7l".
    if (machine == "aarch64" || machine == "arm64" || machine.rfind("arm", 0) == 0)
        return Arm;
    if (machine == "ia64")
        return Itanium;
    return UnknownArchitecture;
}

CpuDescription ParseCpuInfo(const std::string& cpuinfoText, int architecture)
{
    CpuDescription cpu;
    cpu.architecture = architecture;
    std::istringstream lines(cpuinfoText);
    std::string line;
    // Tells a missing "fpu" line, as on ARM, from one that says "no".
    bool sawFpu = false;
    bool fpuPresent = true;
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        // The blank lines between the blocks of the single processors end up here.
        if (colon == std::string::npos)
            continue;
        const std::string key = TrimBlanks(line.substr(0, colon));
        const std::string value = TrimBlanks(line.substr(colon + 1));
        // x86 writes "flags" and ARM "Features"; newer kernels list "ept" under "vmx flags". All
        // words go into one set, so a flag counts as present when at least one processor has it.
        if (key == "flags" || key == "Features" || key == "vmx flags") {
            std::istringstream words(value);
            std::string word;
            while (words >> word)
                cpu.flags.insert(word);
        } else if (key == "fdiv_bug") {
            cpu.floatingPointErrata = value == "yes";
        } else if (key == "fpu") {
            sawFpu = true;
            fpuPresent = value == "yes";
        }
    }
    // An x86 processor without a floating-point unit has its arithmetic emulated by the kernel.
    if (IsX86(cpu) && ((sawFpu && !fpuPresent) || (!cpu.flags.empty() && !Has(cpu, "fpu"))))
        cpu.floatingPointEmulated = true;
    return cpu;
}

std::vector<std::string> MissingProcessorFeatures(const CpuDescription& cpu)
{
    std::vector<std::string> missing;
    // A row is listed when its test gives the value in listedWhenPresent. Without "sse2" the
    // PF_XMMI64 row compares false with false and is listed; on a processor without the division
    // bug the errata row compares false with true and is left out.
    for (const auto& feature : featureTable)
        if (feature.present(cpu) == feature.listedWhenPresent)
            missing.emplace_back(feature.name);
    return missing;
}

std::vector<std::string> GetMissingProcessorFeatures()
{
    return MissingProcessorFeatures(ParseCpuInfo(ReadFile("/proc/cpuinfo"), GetProcessorArchitecture()));
}

std::string PrettyFeatureName(const std::string& featureName)
{
    // Cuts off the three characters of "PF_"; a name no longer than that leaves an empty string.
    std::string name = featureName.size() > 3 ? featureName.substr(3) : std::string();
    const auto endsWith = [&name](const std::string& tail) {
        return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    // 10 and 8 are the lengths of the two endings. "PF_MMX_INSTRUCTIONS_AVAILABLE" becomes "MMX
    // INSTRUCTIONS", and "PF_NX_ENABLED" becomes "NX".
    if (endsWith("_AVAILABLE"))
        name.resize(name.size() - 10);
    else if (endsWith("_ENABLED"))
        name.resize(name.size() - 8);
    for (char& c : name)
        if (c == '_')
            c = ' ';
    return name;
}

void ReadGLInfo()
{
    // Needs an OpenGL context current on the calling thread. The driver is asked before the lock
    // is taken, so readers wait only for the move below.
    GLInfo read{GLString(GL_VENDOR), GLString(GL_RENDERER), GLString(GL_SHADING_LANGUAGE_VERSION),
                GLString(GL_VERSION)};
    std::lock_guard<std::mutex> guard(glLock);
    glInfo = std::move(read);
    glRead = true;
}

GLInfo GetGLInfo()
{
    std::lock_guard<std::mutex> guard(glLock);
    // Returns a copy made while the lock is held, so a later ReadGLInfo cannot change what the
    // caller has.
    return glInfo;
}

bool HasGLInfo()
{
    std::lock_guard<std::mutex> guard(glLock);
    return glRead;
}

DisplayInfo GetDisplayInfo()
{
    DisplayInfo info;
    // Without SDL's video part there is no display to ask, and the caller gets the default values.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return info;
    SDL_DisplayMode mode{};
    // Size and refresh rate describe display 0 only. If the query fails they keep their defaults,
    // while the count below is still filled in.
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) {
        info.width = mode.w;
        info.height = mode.h;
        info.refreshRate = mode.refresh_rate;
    }
    // SDL reports an error as a negative number, which becomes a count of 0.
    info.displayCount = std::max(0, SDL_GetNumVideoDisplays());
    return info;
}

} // namespace KestrinEngine::Platform
