/*
 * Turns a fatal signal or an uncaught C++ exception into a stored crash report, then lets the
 * process die of the same cause. Install fills one shared state and arms two entry points,
 * OnSignal and OnTerminate. Both build an error text, add the symbolised stack and pass it through
 * Store, which runs the report callback and appends the result to the crash record. A single flag
 * lets just the first crash write a report, and a later entry goes straight to ending the process.
 */
#include "reporting/NativeCrashHandler.h"

#include "reporting/CrashModel.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <stdexcept>
#include <unistd.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <elfutils/libdwfl.h>
#include <execinfo.h>
// Without this macro the signal handlers are still installed, but there is no alternate stack and
// SymbolisedStack returns a fixed line.
#define ZESTREL_NATIVE_STACKS 1
#endif

namespace {

struct HandlerState {
    std::function<std::string(const std::string&)> report;
    std::string storeName;
    int maxCrashes = 20;
    bool installed = false;
};

HandlerState& State()
{
    // Install makes the first call before it arms a handler, so the state is already constructed
    // when a crash reads it.
    static HandlerState state;
    return state;
}

// Set by the first crash and never cleared. It covers both entry points, so an abort raised while
// a SIGSEGV is being reported does not start a second report.
volatile std::sig_atomic_t sHandling = 0;

#ifdef ZESTREL_NATIVE_STACKS
std::string Demangled(const char* name)
{
    if (!name)
        return "??";
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence std::free as the deleter. A plain C name such
    // as "main" gives a nonzero status and is returned unchanged.
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}
#endif

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGFPE:
        return "SIGFPE";
    default:
        return "signal";
    }
}

void Store(const std::string& errorText)
{
    HandlerState& state = State();
    // With no callback set, the bare error text is stored.
    const std::string text = state.report ? state.report(errorText) : errorText;
    CrashModel::AppendToRecord(state.storeName, text, state.maxCrashes);
}

void OnSignal(int signal, siginfo_t* info, void*)
{
    if (sHandling == 0) {
        sHandling = 1;
        // A handler stuck on a broken heap must still let the process end.
        alarm(10);
        // An exception must not leave the handler, or the default action below would not be
        // reached.
        try {
            char address[32];
            std::snprintf(address, sizeof address, "%p", info ? info->si_addr : nullptr);
            // Skipping 2 frames drops OnSignal and the signal trampoline, so the list starts at
            // the code that was interrupted.
            Store(std::string(SignalName(signal)) + " (signal " + std::to_string(signal) + ") at " + address + "\n"
                + NativeCrashHandler::SymbolisedStack(2));
        } catch (...) {
        }
    }
    // The signal is blocked while its handler runs, so the raised one stays pending and kills the
    // process on return. The exit status then shows the real signal.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void OnTerminate()
{
    if (sHandling == 0) {
        sHandling = 1;
        std::string message = "terminate called without an exception";
        // Null when terminate was called with no active exception; the default message then stays.
        // Rethrowing is how the exception's type and what() text are reached.
        if (const std::exception_ptr error = std::current_exception()) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                message = std::string("Uncaught exception: ") + e.what();
            } catch (...) {
                message = "Uncaught exception of an unknown type";
            }
        }
        try {
            Store(message + "\n" + NativeCrashHandler::SymbolisedStack(1));
        } catch (...) {
        }
    }
    // With the default action back, abort ends the process without passing through OnSignal.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

} // namespace

void NativeCrashHandler::Install(std::function<std::string(const std::string&)> report, std::string storeName,
    int maxCrashes)
{
    HandlerState& state = State();
    state.report = std::move(report);
    state.storeName = std::move(storeName);
    state.maxCrashes = maxCrashes;
    // A repeated call replaces the callback, store name and limit, but does not arm the handlers
    // again.
    if (state.installed)
        return;
    state.installed = true;
#ifdef ZESTREL_NATIVE_STACKS
    // The first walk loads the unwinder, which must not happen inside a handler.
    void* warm[4];
    backtrace(warm, 4);
    // A stack overflow leaves no stack for the handler: it runs on its own.
    // Reading the symbols takes room: the handler's own stack is generous.
    constexpr std::size_t ALTERNATE_STACK = 4 << 20;
    // Static because the kernel keeps using this memory after Install returns.
    static std::unique_ptr<char[]> alternate(new char[ALTERNATE_STACK]);
    stack_t stack{};
    stack.ss_sp = alternate.get();
    stack.ss_size = ALTERNATE_STACK;
    // The alternate stack is set for the calling thread alone.
    sigaltstack(&stack, nullptr);
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers report these signals themselves, with more to say.
    std::set_terminate(OnTerminate);
    return;
#endif
    struct sigaction action {};
    action.sa_sigaction = OnSignal;
    // SA_SIGINFO supplies the siginfo_t whose si_addr is reported; SA_ONSTACK selects the
    // alternate stack.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE})
        sigaction(signal, &action, nullptr);
    std::set_terminate(OnTerminate);
}

bool NativeCrashHandler::Installed()
{
    return State().installed;
}

std::string NativeCrashHandler::SymbolisedStack(int skipFrames)
{
#ifdef ZESTREL_NATIVE_STACKS
    void* frames[64];
    const int count = backtrace(frames, 64);
    static const Dwfl_Callbacks callbacks = {
        dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr, nullptr};
    Dwfl* dwfl = dwfl_begin(&callbacks);
    if (dwfl) {
        dwfl_report_begin(dwfl);
        if (dwfl_linux_proc_report(dwfl, getpid()) != 0 || dwfl_report_end(dwfl, nullptr, nullptr) != 0) {
            dwfl_end(dwfl);
            dwfl = nullptr;
        }
    }
    std::string text;
    // Frame 0 is this function, so the walk starts one past skipFrames. With skipFrames 2 it
    // starts at i = 3, printed as #0.
    for (int i = skipFrames + 1; i < count; ++i) {
        // A return address points past its call: look up the call itself.
        const auto address = reinterpret_cast<Dwarf_Addr>(frames[i]) - 1;
        char line[64];
        std::snprintf(line, sizeof line, "#%d 0x%llx ", i - skipFrames - 1, static_cast<unsigned long long>(address));
        text += line;
        Dwfl_Module* module = dwfl ? dwfl_addrmodule(dwfl, address) : nullptr;
        text += Demangled(module ? dwfl_module_addrname(module, address) : nullptr);
        // Source file and line come first; a module without line data is named instead.
        if (Dwfl_Line* source = module ? dwfl_module_getsrc(module, address) : nullptr) {
            int number = 0;
            if (const char* file = dwfl_lineinfo(source, nullptr, &number, nullptr, nullptr, nullptr))
                text += std::string(" (") + file + ":" + std::to_string(number) + ")";
        } else if (module) {
            const char* moduleName = dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            if (moduleName)
                text += std::string(" in ") + moduleName;
        }
        text += "\n";
    }
    if (dwfl)
        dwfl_end(dwfl);
    return text;
#else
    (void)skipFrames;
    return "(no stack on this platform)\n";
#endif
}

// The undefined-behaviour checker would stop at the null store before the signal it is meant to raise.
__attribute__((no_sanitize("undefined"))) void NativeCrashHandler::Crash(const std::string& kind)
{
    if (kind == "segv") {
        // An address the compiler cannot see through, so the write really happens.
        static volatile std::uintptr_t nowhere = 0;
        *reinterpret_cast<volatile int*>(nowhere) = 1;
    } else if (kind == "fpe") {
        std::raise(SIGFPE);
    } else if (kind == "throw") {
        // Reaches OnTerminate only when no caller catches it.
        throw std::runtime_error("a test exception nothing catches");
    }
    // Serves "abort" and any unknown kind, and keeps the promise not to return.
    std::abort();
}
