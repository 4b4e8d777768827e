// The gaugehost command line, run as a child process on the built wheellamps module: bad
// arguments and bad modules give one line on standard error and the exit code --help
// lists; a good run writes the PNG and the JSON report it is asked for.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "arguments.h"

namespace {

struct Outcome {
    DWORD exit_code;
    std::string out;
    std::string err;
};

std::string temp_path(const char* name) {
    char directory[MAX_PATH];
    GetTempPathA(MAX_PATH, directory);
    char path[MAX_PATH + 64];
    std::snprintf(path, sizeof path, "%sgaugehost_test_%lu_%s", directory, GetCurrentProcessId(), name);
    return path;
}

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

HANDLE inheritable_file(const std::string& path) {
    SECURITY_ATTRIBUTES inherit{.nLength = sizeof inherit, .lpSecurityDescriptor = nullptr, .bInheritHandle = TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// Runs gaugehost with the arguments, its standard output and error caught in files.
Outcome gaugehost(const std::vector<std::string>& arguments) {
    std::string command = "\"";
    command.append(gaugetest::argument(1, "gaugehost.exe")).append("\"");
    for (const std::string& argument : arguments) command.append(" \"").append(argument).append("\"");
    const std::string out_path = temp_path("out.txt"), err_path = temp_path("err.txt");
    HANDLE out = inheritable_file(out_path), err = inheritable_file(err_path);
    STARTUPINFOA startup{.cb = sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    Outcome run{.exit_code = 0xffffffff};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &run.exit_code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        ADD_FAILURE() << "cannot start " << command;
    }
    CloseHandle(out);
    CloseHandle(err);
    run.out = read_file(out_path);
    run.err = read_file(err_path);
    DeleteFileA(out_path.c_str());
    DeleteFileA(err_path.c_str());
    return run;
}

std::string module_path() { return gaugetest::argument(0, "wheellamps.gau"); }

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(Gaugehost, BadInputGivesOneLineAndTheExitCodeOfItsKind) {
    const std::string gau = module_path();
    const std::string not_a_module = temp_path("not_a_module.gau");
    std::ofstream(not_a_module) << "this is text, not a library\n";
    const struct {
        std::vector<std::string> arguments;
        DWORD exit_code;
        const char* message;
    } cases[] = {
        {{}, 1, "no module given"},
        {{gau, "--bogus"}, 1, "unknown option: --bogus"},
        {{gau, gau}, 1, "more than one module given"},
        {{gau, "--token", "332"}, 1, "--token: expected N=VALUE"},
        {{gau, "--token", "332=lots"}, 1, "--token: not a number: lots"},
        {{gau, "--token", "x=1"}, 1, "--token N: not a whole number: x"},
        {{gau, "--token-raw", "307=123"}, 1, "--token-raw: expected exactly 16 hex digits"},
        {{gau, "--token-raw", "307=00000000000000zz"}, 1, "--token-raw: not a hex digit"},
        {{gau, "--scale", "0"}, 1, "--scale: expected a number above 0"},
        {{gau, "--scale", "nan"}, 1, "--scale: expected a number above 0"},
        {{gau, "--scale"}, 1, "--scale: missing its value"},
        {{gau, "--fail", "hydraulics"}, 1, "--fail: unknown system"},
        {{gau, "--click", "3"}, 1, "--click: expected X,Y"},
        {{gau, "--drag", "3,y"}, 1, "--drag Y: not a whole number: y"},
        {{gau, "--updates", "-1"}, 1, "--updates: expected 0 to 1000000"},
        {{"no_such_module.gau"}, 2, "no_such_module.gau: no such file"},
        {{not_a_module}, 2, "not a 32-bit Windows DLL"},
        {{gau, "--gauge", "nosuch"}, 2, "nosuch"},
        {{gau, "--png", temp_path("no_such_directory\\lamps.png")}, 3, "cannot write PNG file"},
    };
    for (const auto& c : cases) {
        testing::Message command;
        command << "gaugehost";
        for (const auto& argument : c.arguments) command << " " << argument;
        SCOPED_TRACE(command);
        const Outcome run = gaugehost(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        EXPECT_EQ(run.err.rfind("gaugehost: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(count(run.err, "\n"), 1u) << "one line: " << run.err;
        EXPECT_EQ(run.out, "");
    }
    DeleteFileA(not_a_module.c_str());
}

TEST(Gaugehost, HelpNamesEveryOptionAndExitCode) {
    const Outcome run = gaugehost({"--help"});
    EXPECT_EQ(run.exit_code, 0u);
    EXPECT_EQ(run.err, "");
    for (const char* part : {"--gauge NAME", "--token N=VALUE", "--token-raw N=HEX16", "--fail electrics", "--night",
                             "--scale S", "--updates K", "--click X,Y", "--drag X,Y", "--hover X,Y", "--png FILE",
                             "--json", "--help", "  0  success", "  1  bad arguments", "  2  the module", "  3  the run"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << "help lacks " << part;
    }
}

// The top lamp's green bar where the picture places it, and nothing drawn in the corner.
void expect_top_lamp_green(const std::string& png) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << png << ": " << stbi_failure_reason();
    EXPECT_EQ(width, 67);
    EXPECT_EQ(height, 68);
    EXPECT_EQ(channels, 4);
    auto at = [&](int x, int y) {
        const stbi_uc* p = pixels + 4 * (y * width + x);
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(0, 0), (std::vector<int>{0, 0, 0, 0})) << "nothing drawn at the corner";
    EXPECT_EQ(at(22, 18), (std::vector<int>{41, 156, 41, 255})) << "the bar's border";
    EXPECT_EQ(at(45, 28), (std::vector<int>{41, 156, 41, 255}));
    for (int y = 19; y <= 27; ++y) {
        for (int x = 23; x <= 44; ++x) ASSERT_EQ(at(x, y), (std::vector<int>{66, 255, 66, 255})) << x << ", " << y;
    }
    EXPECT_NE(at(21, 18), (std::vector<int>{41, 156, 41, 255})) << "nothing of the bar left of x 22";
    EXPECT_NE(at(22, 29), (std::vector<int>{41, 156, 41, 255})) << "nor below y 28";
    stbi_image_free(pixels);
}

TEST(Gaugehost, WritesThePictureOfTheTokensGiven) {
    const std::string png = temp_path("lamps.png");
    // 16383.0 given as a number, and as its eight stored bytes (the 64-bit number 0x40CFFF8000000000).
    for (const std::vector<std::string>& token : {std::vector<std::string>{"--token", "332=16383"},
                                                  std::vector<std::string>{"--token-raw", "332=40CFFF8000000000"}}) {
        SCOPED_TRACE(token[0]);
        std::vector<std::string> arguments = {module_path()};
        arguments.insert(arguments.end(), token.begin(), token.end());
        arguments.insert(arguments.end(), {"--png", png});
        const Outcome run = gaugehost(arguments);
        ASSERT_EQ(run.exit_code, 0u) << run.err;
        EXPECT_EQ(run.err, "");
        expect_top_lamp_green(png);
        DeleteFileA(png.c_str());
    }
}

TEST(Gaugehost, TheReportTellsTheGaugeTheMouseAndTheKeyEvents) {
    const Outcome run = gaugehost({module_path(), "--token", "332=16383", "--click", "1,1", "--click", "0,0", "--drag",
                               "30,30", "--hover", "66,67", "--json"});
    ASSERT_EQ(run.exit_code, 0u) << run.err;
    const std::string& json = run.out;
    for (const char* part : {"\"name\": \"wheellamps\"", "\"width\": 67", "\"height\": 68", "\"kind\": \"icon\"",
                             "\"bitmap\": \"0x2000\"", "\"image\": 0", "\"key_event\": \"0x10022\"",
                             "\"help_id\": \"0xa014\"", "\"element_list_plot(", "\"left_allocated\": []"}) {
        EXPECT_NE(json.find(part), std::string::npos) << "report lacks " << part << ":\n" << json;
    }
    // One click hit the child; the click on the edge and the drag (which it does not answer) sent nothing.
    EXPECT_EQ(count(json, "\"source\": \"mouse area\""), 1u) << json;
    EXPECT_EQ(count(json, "\"result\": \"nothing\""), 2u) << json;
    // The hover on the edge: no cursor of a child, the gauge's tooltip.
    const std::string hover = json.substr(json.find("\"hover\""));
    EXPECT_NE(hover.find("\"cursor\": -1"), std::string::npos) << hover;
    EXPECT_NE(hover.find("\"help_id\": \"0xa014\""), std::string::npos) << hover;
}

}  // namespace
