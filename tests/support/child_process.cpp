#include "child_process.h"

#include <windows.h>

#include <fstream>
#include <string>
#include <sstream>
#include <stdexcept>

#include "base/utf8_path.h"

namespace gaugetest {

namespace {

// A file in the temporary directory, named for this process, the run and a purpose, removed
// when it goes; open for writing by the child, which inherits the handle. A process the
// child starts may inherit the handle too and outlive the child (Wine's desktop process,
// started by a child's first window-system call, does): the file may be deleted while it is
// held open, and each run takes a name of its own. Open for reading only, it fails every write.
class CaptureFile {
  public:
    CaptureFile(const char* purpose, unsigned run, DWORD access = GENERIC_WRITE) {
        char directory[MAX_PATH];
        GetTempPathA(MAX_PATH, directory);
        path_ = std::string(directory) + "child_process_" + std::to_string(GetCurrentProcessId()) + "_" +
                std::to_string(run) + "_" + purpose + ".txt";
        SECURITY_ATTRIBUTES inherit{.nLength = sizeof inherit, .lpSecurityDescriptor = nullptr, .bInheritHandle = TRUE};
        handle_ = CreateFileA(path_.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + path_);
    }
    ~CaptureFile() {
        close();
        DeleteFileA(path_.c_str());
    }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    HANDLE handle() const { return handle_; }
    // Closes the file and returns what was written to it.
    std::string contents() {
        close();
        std::ifstream file(path_, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

  private:
    void close() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

    std::string path_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace

ProgramRun run_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       std::uint32_t timeout_ms, StandardOutput output) {
    // In UTF-16, as the program's wmain takes it: an argument of any characters arrives whole.
    std::wstring command;
    command.append(L"\"").append(program.native()).append(L"\"");
    for (const std::string& argument : arguments) command.append(L" \"").append(panelhost::wide(argument)).append(L"\"");
    static unsigned runs = 0;
    ++runs;
    CaptureFile out("out", runs, output == StandardOutput::captured ? GENERIC_WRITE : GENERIC_READ), err("err", runs);
    STARTUPINFOW startup{.cb = sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out.handle();
    startup.hStdError = err.handle();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        throw std::runtime_error("cannot start " + panelhost::utf8(command));
    }
    DWORD exit_code = 0;
    if (WaitForSingleObject(process.hProcess, timeout_ms) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, timed_out);
        WaitForSingleObject(process.hProcess, INFINITE);
        exit_code = timed_out;
    } else {
        GetExitCodeProcess(process.hProcess, &exit_code);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const std::string out_bytes = out.contents();
    ProgramRun run{.exit_code = exit_code, .out = out_bytes, .err = err.contents(), .out_bytes = out_bytes};
    std::erase(run.out, '\r');
    std::erase(run.err, '\r');
    return run;
}

}  // namespace gaugetest
