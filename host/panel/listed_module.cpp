/*
 * Lists a module's gauges through a second process. In the parent, list_module checks the file's
 * PE header, then list_in_child runs the lister with a pipe as its standard output, waits for it
 * to end or stops it, and turns the text in the pipe into ListedGauge records. In the child,
 * print_listed_module loads the module and writes that text. The line format is known only to
 * these two functions, so a field changed in one must change in the other.
 */
#include "panel/listed_module.h"

#include <windows.h>

#include <cstdio>
#include <sstream>

#include "elements/images.h"
#include "base/error.h"
#include "gauge_records.h"
#include "host.h"
#include "load/module.h"
#include "base/text_format.h"
#include "pe/pe_file.h"

namespace gaugehost {

namespace {

// A child that loads one module takes a fraction of a second; one that runs longer has run on.
constexpr DWORD longest_child_ms = 20000;

// An empty text becomes "-", so that it still fills one word of a line the parent splits at white
// space; "A1" becomes "4131". The unsigned char keeps the index into digits from going negative
// for bytes above 127.
std::string hex_text(const std::string& text) {
    std::string hex;
    for (const unsigned char c : text) {
        constexpr char digits[] = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex.empty() ? "-" : hex;
}

std::string from_hex(const std::string& hex) {
    std::string text;
    for (std::size_t i = 0; hex != "-" && i + 1 < hex.size(); i += 2) {
        text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return text;
}

}  // namespace

// Gathers the lines first and prints them last, so a gauge that throws halfway leaves one error
// line and no partial list. The return is 0 even then: the parent learns of the error from the
// line.
int print_listed_module(const std::filesystem::path& path) {
    try {
        panelhost::Host host;
        panelhost::Module& module = host.load(path);
        if (module.gauges().empty()) throw panelhost::HostError("lists no gauge");
        std::string lines;
        for (GAUGEHDR* header : module.gauges()) {
            const ELEMENT_HEADER& root = panelhost::checked_root(module, *header);
            const auto size = panelhost::bitmap_size_px(module.handle(), root.resource_id);
            // "none" can't be mistaken for a name, as n and o are no hex digits. A nameless gauge
            // of version 2 without a bitmap, 80 in size_x_mm, gives "gauge none 2 none none 80".
            lines += "gauge " + (header->gauge_name ? hex_text(header->gauge_name) + " " : std::string("none ")) +
                     std::to_string(header->gauge_header_version) + " " +
                     (size ? std::to_string(size->x) + " " + std::to_string(size->y) : std::string("none none")) + " " +
                     std::to_string(header->size_x_mm) + "\n";
        }
        host.unload(module);
        std::fputs(lines.c_str(), stdout);
    } catch (const std::exception& error) {
        std::printf("error %s\n", hex_text(error.what()).c_str());
    }
    return 0;
}

std::filesystem::path this_program() {
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
        if (length == 0) throw panelhost::HostError("cannot find the program running");
        // A path that does not fit is cut and the buffer's full size returned, so only a smaller
        // length is a whole path; otherwise the buffer doubles, from 260 to 520 and on.
        if (length < self.size()) return std::filesystem::path(self.substr(0, length));
        self.resize(self.size() * 2);
    }
}

namespace {

std::vector<ListedGauge> list_in_child(const std::filesystem::path& path, const std::filesystem::path& lister) {
    std::wstring command = L"\"" + lister.wstring() + L"\" --list-module \"" + path.wstring() + L"\"";
    SECURITY_ATTRIBUTES inherit{.nLength = sizeof inherit, .lpSecurityDescriptor = nullptr, .bInheritHandle = TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    // Far more than the child's few lines: it never waits for the parent to read.
    constexpr DWORD pipe_bytes = 1 << 16;
    if (!CreatePipe(&read_end, &write_end, &inherit, pipe_bytes)) throw panelhost::HostError("cannot make a pipe for the child");
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{.cb = sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = write_end;
    // What the child would say beyond its lines (a deinit's complaint) is the listing's
    // business only through its lines.
    HANDLE nothing = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    startup.hStdError = nothing;
    PROCESS_INFORMATION child{};
    // CreateProcessW may write into the command line, hence the mutable buffer. Handles are
    // inherited so that the child gets the pipe's write end.
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child);
    CloseHandle(write_end);
    if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
    if (!started) {
        CloseHandle(read_end);
        throw panelhost::HostError("cannot start a child to load it");
    }
    DWORD exit_code = 0;
    const bool ran_on = WaitForSingleObject(child.hProcess, longest_child_ms) == WAIT_TIMEOUT;
    if (ran_on) TerminateProcess(child.hProcess, 1);
    // TerminateProcess returns before the process is gone; this wait makes the exit code final and
    // the pipe's content complete.
    WaitForSingleObject(child.hProcess, INFINITE);
    GetExitCodeProcess(child.hProcess, &exit_code);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    // Only what the pipe holds now: a process the child started (Wine's desktop process) may
    // hold the pipe's write end on, and a read that waited for its end would wait for that.
    std::string out;
    char buffer[4096];
    DWORD waiting = 0, got = 0;
    // ReadFile would block on an empty pipe, so each read is preceded by a look at what waits;
    // 5000 bytes take two rounds of the buffer.
    while (PeekNamedPipe(read_end, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0 &&
           ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        out.append(buffer, got);
    }
    CloseHandle(read_end);
    if (ran_on) throw panelhost::HostError("loading it ran on past " + std::to_string(longest_child_ms / 1000) + " s");

    std::vector<ListedGauge> gauges;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "error") {
            std::string message;
            words >> message;
            throw panelhost::HostError(from_hex(message));
        }
        // Lines of another kind are passed over, such as text the module itself prints as it
        // loads.
        if (kind != "gauge") continue;
        std::string name, width, height;
        ListedGauge gauge{};
        words >> name >> gauge.header_version >> width >> height >> gauge.default_width;
        if (name != "none") gauge.name = from_hex(name);
        if (width != "none") gauge.width_px = std::stoi(width);
        if (height != "none") gauge.height_px = std::stoi(height);
        gauges.push_back(gauge);
    }
    if (gauges.empty()) throw panelhost::HostError("loading it ended the child with exit code " + panelhost::hex(exit_code));
    return gauges;
}

}  // namespace

std::vector<ListedGauge> list_module(const std::filesystem::path& path, const std::filesystem::path& lister) {
    // A file that is no 32-bit x86 DLL says so before anything loads it.
    const panelhost::PeFile pe = panelhost::PeFile::read(path);
    if (!pe.is_dll() || pe.machine() != panelhost::machine_i386) throw panelhost::HostError("not a 32-bit Windows DLL");
    return list_in_child(path, lister);
}

}  // namespace gaugehost
