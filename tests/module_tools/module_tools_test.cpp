// gaugehost --dump, --extract and --list on the built modules and the malformed fixtures.
// The binary facts are checked against what Windows itself reads from the modules'
// resources; the records against the gauges' descriptions.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <map>

#include "report_json.h"
#include "tool_runs.h"

namespace {

using gaugetest::Json;
using module_tools::gaugehost;

// A bitmap resource as Windows hands it out: bytes start at the BITMAPINFOHEADER, with no file
// header before it, and the last three fields are copied from that header. The bytes are a copy,
// so they outlast the module they were read from.
struct BitmapResource {
    std::uint32_t id;
    std::uint32_t size_bytes;
    std::vector<std::uint8_t> bytes;
    std::int32_t width, height;
    std::uint16_t bits_per_pixel;
};

// Called by EnumResourceNamesA once for each bitmap; `into` carries the address of the vector to
// add to. Returning TRUE asks for the next one, FALSE would end the listing early.
BOOL CALLBACK collect_bitmap(HMODULE module, LPCSTR, LPSTR name, LONG_PTR into) {
    // A resource named by text has no number to compare with a dump's "id", so it is passed over.
    if (!IS_INTRESOURCE(name)) return TRUE;
    // Type 2 is RT_BITMAP, written as a number here and in the enumeration below; the two have to
    // agree.
    HRSRC found = FindResourceA(module, name, MAKEINTRESOURCEA(2));
    // The pointer leads into the loaded module and needs no release, but it is good only until
    // FreeLibrary.
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
    BITMAPINFOHEADER info;
    // Copied out rather than read through a cast pointer, so the data's alignment does not matter.
    std::memcpy(&info, data, sizeof info);
    const DWORD size = SizeofResource(module, found);
    reinterpret_cast<std::vector<BitmapResource>*>(into)->push_back(
        {static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(name)), size, {data, data + size}, info.biWidth,
         info.biHeight, info.biBitCount});
    return TRUE;
}

// The module's bitmap resources as Windows reads them.
std::vector<BitmapResource> bitmaps_of(const std::filesystem::path& path) {
    // Loaded as data, the module runs no code and has no imports resolved; only its resources can
    // be read.
    HMODULE module = LoadLibraryExA(path.string().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_NE(module, nullptr) << path;
    std::vector<BitmapResource> bitmaps;
    // The EXPECT above does not stop the function, and an ASSERT cannot stand in one that returns
    // a value. An empty list goes back instead, which the callers' own checks on the bitmaps then
    // turn into a failure.
    if (!module) return bitmaps;
    EnumResourceNamesA(module, MAKEINTRESOURCEA(2), collect_bitmap, reinterpret_cast<LONG_PTR>(&bitmaps));
    FreeLibrary(module);
    return bitmaps;
}

// gaugehost --dump --json on a module, parsed.
Json dump_of(const std::string& module) {
    // A failed run is reported with its standard error, but the function goes on to parse whatever
    // was printed.
    const gaugetest::ProgramRun run = gaugehost({module_tools::module_path(module).string(), "--dump", "--json"});
    EXPECT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
    return gaugetest::parse_json(run.out);
}

// Compares each module's dump with the file's size and with the bitmaps read through Windows.
// Equal counts together with exactly one entry for each bitmap mean that the dump neither leaves
// one out nor adds one.
TEST(Dump, JsonGivesEachModulesBinaryFactsAsWindowsReadsThem) {
    for (const std::string& module : module_tools::module_names()) {
        SCOPED_TRACE(module);
        const std::filesystem::path path = module_tools::module_path(module);
        const Json dump = dump_of(module);
        EXPECT_EQ(dump["format"], 2);
        const Json& file = dump["file"];
        EXPECT_EQ(file["size_bytes"], std::filesystem::file_size(path));
        EXPECT_EQ(file["export_directory_name"], module + ".gau");
        // Two plain strings in braces make a JSON list, not a key with its value. The order counts
        // in the comparison.
        EXPECT_EQ(file["exports"], Json({"ImportTable", "Linkage"}));
        // speeddial alone is expected to import anything; the other modules must show an empty
        // list, not a missing one.
        const Json imports = module == "speeddial"
                                 ? Json::parse(R"([{"library": "USER32.dll", "functions": ["wsprintfA"]}])")
                                 : Json::array();
        EXPECT_EQ(file["imports"], imports);

        const std::vector<BitmapResource> bitmaps = bitmaps_of(path);
        // With no bitmaps the loop below would check nothing and still pass.
        ASSERT_FALSE(bitmaps.empty());
        const std::vector<Json> resources = file["resources"];
        EXPECT_EQ(gaugetest::with_field(resources, "type", "bitmap").size(), bitmaps.size());
        for (const BitmapResource& bitmap : bitmaps) {
            // Language 1033 is US English, expected of the version resource below as well.
            const Json entry = {{"type", "bitmap"},      {"id", bitmap.id},        {"language", 1033},
                                {"size_bytes", bitmap.size_bytes}, {"width", bitmap.width}, {"height", bitmap.height},
                                {"bits_per_pixel", bitmap.bits_per_pixel}};
            EXPECT_EQ(gaugetest::matching(resources, entry).size(), 1u) << "missing " << entry.dump();
        }
        EXPECT_EQ(gaugetest::matching(resources, {{"type", "version"}, {"id", 1}, {"language", 1033}}).size(), 1u);
    }
}

// Looks up each row in the module's dump and wants exactly one record to fit it. A row may leave
// fields out, but it has to give enough to single out its record: with two that fit, the test
// fails just as with none.
TEST(Dump, ShowsTheRecordsEachGaugeSets) {
    // Each row: a record of the gauge's element tree or mouse-area tree, or its header, that
    // holds every field given.
    const struct {
        const char* module;
        const char* tree;
        // JSON text, parsed when the row is checked. Numbers are compared exactly, which works for
        // a scale such as -0.0101318359375 because it is -83/8192, a value a double holds without
        // rounding.
        const char* fields;
    } cases[] = {
        {"wheellamps", "header", R"({"name": "wheellamps"})"},
        {"wheellamps", "elements",
         R"({"image_flags": "0x7", "image_flag_names": ["transparent", "erase", "bright"],
             "failures": [{"system": 1, "action": 3}], "token": 332})"},
        {"wheellamps", "mouse_areas",
         R"({"kind": "child", "box_gauge_px": {"x": 1, "y": 1, "width": 65, "height": 66}, "cursor": 5,
             "cursor_name": "hand", "help_id": "0x0", "mouse_flags": "0x20000000", "key_event": "0x10022",
             "mouse_function": false})"},
        {"powerquad", "header", R"({"version": 610, "name": "quadlevers"})"},
        {"powerquad", "elements",
         R"({"x_token": 0, "x_callback": false, "x_scale": 0, "y_token": 128, "y_callback": false,
             "y_scale": -0.0101318359375})"},
        {"powerquad", "mouse_areas",
         R"({"help_id": "0xa814", "mouse_flags": "0x0", "key_event": "0x0", "mouse_function": false,
             "children": [{"kind": "child", "box_gauge_px": {"x": 37, "y": 0, "width": 100, "height": 318},
                           "cursor": 5, "cursor_name": "hand", "help_id": "0x0", "mouse_flags": "0x800000",
                           "key_event": "0x0", "mouse_function": true}]})"},
        {"powerquad", "mouse_areas",
         R"({"kind": "child", "box_gauge_px": {"x": 233, "y": 0, "width": 50, "height": 318}})"},
        {"speeddial", "elements",
         R"({"kind": "needle", "bitmap": 8192, "position_gauge_px": {"x": 151, "y": 151},
             "reference_gauge_px": {"x": 33, "y": 5}})"},
        {"speeddial", "elements", R"({"tokens": [61, 0, 1], "readout_callback": true,
                                      "size_gauge_px": {"width": 81, "height": 40}})"},
        {"speeddial", "elements", R"({"font_face": "Courier New", "font_weight": 400, "char_set": 1,
                                      "draw_text_flags": "0x25", "characters": 3})"},
        {"speeddial", "mouse_areas",
         R"({"kind": "parent", "box_gauge_px": {"x": 0, "y": 0, "width": 302, "height": 302}, "cursor": -1,
             "cursor_name": "none", "help_id": "0xa809"})"},
        {"wheelhandle", "mouse_areas",
         R"({"kind": "child", "box_gauge_px": {"x": 0, "y": 0, "width": 25, "height": 125}})"},
        {"splitswitch", "mouse_areas", R"({"help_id": "0xa106"})"},
        {"ignitepanel", "elements", R"({"image_flags": "0x6"})"},
    };
    // Each module is dumped by one child process, on the first row that names it, and its later
    // rows read the same dump. The keys are strings, so rows are matched by the name's text and
    // not by its address.
    std::map<std::string, Json> dumps;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.module) + " " + c.tree + ": " + c.fields);
        if (!dumps.contains(c.module)) dumps[c.module] = dump_of(c.module);
        const Json& gauge = dumps[c.module]["records"];
        // The header is a single object, put in a list of one so that it is searched as the trees
        // are. A tree is flattened first, so a row can match a record at any depth.
        const std::vector<Json> records =
            std::string(c.tree) == "header" ? std::vector<Json>{gauge["header"]} : gaugetest::flattened(gauge[c.tree]);
        EXPECT_EQ(gaugetest::matching(records, Json::parse(c.fields)).size(), 1u);
    }
    // From here on the checks use the dumps the loop stored. The module's file name and its
    // gauge's name are different things: powerquad holds a gauge called quadlevers.
    EXPECT_EQ(dumps["powerquad"]["gauge"], "quadlevers");
    EXPECT_EQ(dumps["powerquad"]["records"]["header"]["size_mm"]["width"], 100);
    const std::vector<Json> needles =
        gaugetest::with_field(gaugetest::flattened(dumps["speeddial"]["records"]["elements"]), "kind", "needle");
    // Stops here if there is no needle, since the next line reads the first one.
    ASSERT_EQ(needles.size(), 1u);
    const Json& table = needles[0]["nonlinearity"];
    EXPECT_EQ(table.size(), 12u) << "the twelve-point nonlinearity table";
    // The first point is straight above the needle's position, (151, 151), by 133 px, and its
    // angle is 0: degrees count from the top of the dial.
    EXPECT_EQ(table[0], Json::parse(R"({"point_gauge_px": {"x": 151, "y": 18}, "value": 0, "degrees": 0})"));
}

TEST(Dump, TextSaysTheSameAsTheJsonWithoutTheBinaryFacts) {
    const gaugetest::ProgramRun run = gaugehost({module_tools::module_path("powerquad").string(), "--dump"});
    ASSERT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
    // The leading spaces check how deep a line is nested, and the line end keeps a value from
    // matching the start of a longer one, as 128 would in 1280. The box has no leading spaces, so
    // it may stand at any depth.
    for (const char* line : {"  name: quadlevers\n", "      y_token: 128\n", "      y_scale: -0.0101318359375\n",
                             "box_gauge_px: x 37, y 0, width 100, height 318\n", "          mouse_function: yes\n",
                             "      help_id: 0xad05\n"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << "no line \"" << line << "\" in\n" << run.out;
    }
    // The list of exports is one of the binary facts, which the text leaves out.
    EXPECT_EQ(run.out.find("exports"), std::string::npos);
}

// The first four files are refused as modules, with exit_bad_module. The last three pass for
// modules and fail only once their gauge is worked on, which gives exit_run_failed.
TEST(Dump, MalformedModulesGiveOneLineSayingWhatIsWrong) {
    module_tools::ScratchFolder scratch("not_a_module");
    module_tools::write_file(scratch.path() / "notes.gau", "not a library\n");
    const struct {
        std::filesystem::path module;
        std::uint32_t exit_code;
        const char* reason;
    } cases[] = {
        {scratch.path() / "notes.gau", module_tools::exit_bad_module, "not a gauge module: no MZ header"},
        {module_tools::fixture_folder() / "no_exports.gau", module_tools::exit_bad_module, "exports no Linkage"},
        {module_tools::fixture_folder() / "wrong_module_id.gau", module_tools::exit_bad_module, "module id 0x12, expected 0x13"},
        {module_tools::fixture_folder() / "no_gauge.gau", module_tools::exit_bad_module, "lists no gauge"},
        {module_tools::fixture_folder() / "missing_bitmap.gau", module_tools::exit_run_failed, "no such bitmap resource"},
        {module_tools::fixture_folder() / "bitmap_24bit.gau", module_tools::exit_run_failed, "only uncompressed 8-bit"},
        {module_tools::fixture_folder() / "unended_mouse_areas.gau", module_tools::exit_run_failed, "without its end entries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module.filename().string());
        // With --json too the error is a plain line on standard error, and standard output stays
        // empty, so a reader of the report never gets half of one.
        for (const bool json : {false, true}) {
            std::vector<std::string> arguments{c.module.string(), "--dump"};
            if (json) arguments.push_back("--json");
            const gaugetest::ProgramRun run = gaugehost(arguments);
            EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err.rfind("gaugehost: ", 0), 0u) << run.err;
            // The first line end is also the last character, so there is exactly one line. The
            // check above has already ruled out empty text, for which both sides here would be
            // npos.
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line: " << run.err;
            EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        }
    }
}

// Checks each file in two ways: byte for byte, as a 14-byte file header followed by the resource
// unchanged, and by having Windows load it as a picture of the same size.
TEST(Extract, WritesEveryBitmapAsABmpFileThatWindowsLoads) {
    for (const std::string& module : module_tools::module_names()) {
        SCOPED_TRACE(module);
        module_tools::ScratchFolder folder(std::string("extract_") + module);
        const std::filesystem::path into = folder.path() / "bitmaps";  // made by gaugehost
        const gaugetest::ProgramRun run = gaugehost({module_tools::module_path(module).string(), "--extract", into.string()});
        ASSERT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
        const std::vector<BitmapResource> bitmaps = bitmaps_of(module_tools::module_path(module));
        // As many entries as bitmaps, and each one opened by name below, so nothing else was
        // written into the folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(into), {}), static_cast<std::ptrdiff_t>(bitmaps.size()));
        for (const BitmapResource& bitmap : bitmaps) {
            const std::filesystem::path file = into / (std::to_string(bitmap.id) + ".bmp");
            SCOPED_TRACE(file.filename().string());
            const std::string bytes = module_tools::file_text(file);
            // The size has to be right before going on: the copy of the header and the comparison
            // of the bytes below read that far.
            ASSERT_EQ(bytes.size(), 14 + bitmap.bytes.size());
            BITMAPFILEHEADER header;
            std::memcpy(&header, bytes.data(), sizeof header);
            EXPECT_EQ(header.bfType, 0x4D42);  // "BM"
            EXPECT_EQ(header.bfSize, bytes.size());
            // 14 bytes of file header, 40 of info header and 1024 of palette put the pixels at
            // byte 1078.
            EXPECT_EQ(header.bfOffBits, 14u + 40u + 4u * 256u) << "the pixels follow the 256-entry palette";
            EXPECT_EQ(std::memcmp(bytes.data() + 14, bitmap.bytes.data(), bitmap.bytes.size()), 0);
            // With LR_LOADFROMFILE the name is a path and no module is given. The handle belongs
            // to the test, which deletes it once the size is read.
            HBITMAP loaded = static_cast<HBITMAP>(
                LoadImageA(nullptr, file.string().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
            ASSERT_NE(loaded, nullptr);
            BITMAP shown;
            GetObjectA(loaded, sizeof shown, &shown);
            EXPECT_EQ(shown.bmWidth, bitmap.width);
            EXPECT_EQ(shown.bmHeight, bitmap.height);
            DeleteObject(loaded);
        }
    }
}

// Each file written is named in the path style the folder was given in.
TEST(Extract, NamesEachFileInThePathStyleOfTheFolder) {
    module_tools::ScratchFolder folder("extract_path_style");
    const std::vector<BitmapResource> bitmaps = bitmaps_of(module_tools::module_path("wheellamps"));
    // With no bitmaps the output expected would be empty, and a run that wrote nothing would pass.
    ASSERT_FALSE(bitmaps.empty());
    for (const module_tools::TypedFolder& into : module_tools::typed_folders(folder.path() / "bitmaps")) {
        SCOPED_TRACE(into.typed);
        // Each style writes the same files again.
        const gaugetest::ProgramRun run =
            gaugehost({module_tools::module_path("wheellamps").string(), "--extract", into.typed, "--force"});
        ASSERT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
        std::string expected;
        // The names are expected in the order in which Windows lists the resources, since the
        // whole output is compared at once.
        for (const BitmapResource& bitmap : bitmaps) expected += into.prefix + std::to_string(bitmap.id) + ".bmp\n";
        EXPECT_EQ(run.out, expected);
    }
}

// Each row has to match exactly one file entry of the listing. The file is named by its file name
// alone, without the folder, and the gauge by the name in its header, which for powerquad.gau is
// quadlevers.
TEST(List, NamesEachModulesGaugeWithItsHeaderVersionAndSize) {
    const gaugetest::ProgramRun run = gaugehost({"--list", module_tools::gauges_folder().string(), "--json"});
    ASSERT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
    const Json listing = gaugetest::parse_json(run.out);
    EXPECT_EQ(listing["format"], 2);
    const std::vector<Json> files = listing["files"];
    const struct {
        const char* file;
        const char* gauge;
        int width_px, height_px;
    } cases[] = {
        {"wheellamps.gau", "wheellamps", 67, 68},    {"powerquad.gau", "quadlevers", 335, 318},
        {"speeddial.gau", "speeddial", 302, 302},    {"wheelhandle.gau", "wheelhandle", 15, 75},
        {"ignitepanel.gau", "ignitepanel", 62, 66},  {"splitswitch.gau", "splitswitch", 31, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The extra braces around the gauge make "gauges" a list of one object, as a module's
        // entry holds a list even for a single gauge.
        const Json entry = {{"file", c.file},
                            {"gauges", {{{"name", c.gauge},
                                         {"header_version", 610},
                                         {"size_gauge_px", {{"width", c.width_px}, {"height", c.height_px}}}}}}};
        EXPECT_EQ(gaugetest::matching(files, entry).size(), 1u) << "missing " << entry.dump();
    }
    // Goes through every file listed, those without a row above included: none in the build's
    // folder may be marked as not a module.
    for (const Json& file : files) EXPECT_FALSE(file.contains("not_a_gauge_module")) << file.dump();
}

// Lists a folder of one good module and four files that are not. Unlike a dump of such a file, the
// listing succeeds and gives the reason in the file's own entry.
TEST(List, SaysWhichFilesAreNotGaugeModulesAndWhy) {
    module_tools::ScratchFolder folder("list");
    std::filesystem::copy_file(module_tools::module_path("splitswitch"), folder.path() / "splitswitch.gau");
    for (const char* fixture : {"no_exports.gau", "wrong_module_id.gau", "no_gauge.gau"}) {
        std::filesystem::copy_file(module_tools::fixture_folder() / fixture, folder.path() / fixture);
    }
    module_tools::write_file(folder.path() / "readme.txt", "not a module\n");
    const gaugetest::ProgramRun run = gaugehost({"--list", folder.path().string()});
    ASSERT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
    // The rows stand in alphabetical order, the order the listing is expected in; a new row has to
    // go in its place, or the search below runs past it.
    const struct {
        const char* file;
        const char* said;
    } cases[] = {
        {"no_exports.gau", "exports no Linkage"},
        {"no_gauge.gau", "lists no gauge"},
        {"readme.txt", "no MZ header"},
        {"splitswitch.gau", "  gauges:\n      - name: splitswitch\n        header_version: 610\n        size_gauge_px: width 31, height 29\n"},
        {"wrong_module_id.gau", "module id 0x12, expected 0x13"},
    };
    // In the folder's order, each file's entry before the next's.
    std::size_t from = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The search starts after the beginning of the entry before, so a file listed out of order
        // is not found.
        const std::size_t at = run.out.find(std::string("file: ") + c.file + "\n", from);
        ASSERT_NE(at, std::string::npos) << run.out;
        const std::size_t said = run.out.find(c.said, at);
        EXPECT_NE(said, std::string::npos) << run.out;
        // The text has to come before the next entry begins. For the last file there is no next
        // one, and npos is larger than any position.
        const std::size_t next = run.out.find("file: ", at + 1);
        EXPECT_LT(said, next) << "said under another file";
        // Only the good module's text contains "gauges"; "lists no gauge" does not, so the other
        // rows are the ones that must carry the mark.
        if (std::string(c.said).find("gauges") == std::string::npos) {
            EXPECT_NE(run.out.find("not_a_gauge_module: ", at), std::string::npos);
        }
        // One past this entry's start, so that the next search cannot find the same entry again.
        from = at + 1;
    }
}

// Each row is a command line that mixes options that do not go together, or lacks something one of
// them needs, with a part of the message that has to tell the user so.
TEST(InspectionOptions, AreRefusedWhereTheyDoNotFit) {
    const std::string module = module_tools::module_path("wheellamps").string();
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{module, "--dump", "--click", "1,1"}, "take no run options"},
        {{"--list", ".", "--rate", "18"}, "take no run options"},  // given, though at its default
        {{module, "--extract", "x", "--json"}, "--extract takes no --json"},
        {{module, "--dump", "--extract", "x"}, "only one of --dump, --extract, --list and --panel"},
        {{"--dump"}, "no module given"},
        {{"--list"}, "--list: missing its value"},
        {{"--list", ".", module}, "--list and --panel take no module"},
        {{module, "--window", "Window01"}, "--window and --gauges go with --panel"},
        {{"--list", module}, "not a folder"},
        {{"--panel", "panel.cfg", "--gauge", "wheellamps"}, "--gauge goes with a module"},
    };
    for (const auto& c : cases) module_tools::expect_refused(c.arguments, c.said);
}


// What a batch wrote, one output per run: each begins with the byte 0x1E.
std::vector<std::string> batch_outputs(const std::string& out) {
    std::vector<std::string> outputs;
    // No output means that no run began, which is different from a run that printed nothing: that
    // one leaves its mark byte and counts as an empty output.
    if (out.empty()) return outputs;
    EXPECT_EQ(out.front(), '\x1e');
    // Starts past the first mark and cuts at each one after it. "\x1eA\x1eB" gives "A" and then
    // "B", the last piece running to the end of the text.
    for (std::size_t from = 1;;) {
        const std::size_t next = out.find('\x1e', from);
        outputs.push_back(out.substr(from, next == std::string::npos ? std::string::npos : next - from));
        if (next == std::string::npos) return outputs;
        from = next + 1;
    }
}

// A run's JSON report without its service journal, which holds addresses of the host's own
// memory that differ from one run of a process to the next.
Json report_without_journal(const std::string& json) {
    // The other fields stay, so everything but the journal is still compared.
    Json report = gaugetest::parse_json(json);
    report.erase("journal");
    return report;
}

// Runs the same four lines as a batch, as a batch given with "=", and each by itself, and wants
// the same output and pictures every time. Two of the lines use speeddial with different tokens,
// one of them at night, so a setting carried over from one run to a later one would show.
TEST(Batch, EachLineWritesWhatItWritesAlone) {
    module_tools::ScratchFolder folder("batch");
    const std::string speeddial = module_tools::module_path("speeddial").string();
    const std::string powerquad = module_tools::module_path("powerquad").string();
    const std::vector<std::vector<std::string>> lines = {
        {speeddial, "--token", "61=120", "--png", (folder.path() / "dial.png").string()},
        {powerquad, "--drag", "80,159", "--json"},
        {speeddial, "--dump"},
        {speeddial, "--token", "61=200", "--night", "--json", "--png", (folder.path() / "dial-night.png").string()},
    };
    std::string batch = "# the runs, with a comment and a blank line between them\n\n";
    for (const auto& line : lines) {
        // The arguments are joined by spaces without quoting, and each line ends in a space and a
        // Windows line end, neither of which may become an argument.
        for (const std::string& argument : line) batch += argument + " ";
        batch += "\r\n";
    }
    module_tools::write_file(folder.path() / "batch.txt", batch);
    const gaugetest::ProgramRun run = gaugehost({"--batch", (folder.path() / "batch.txt").string()});
    ASSERT_EQ(run.exit_code, module_tools::exit_ok) << run.err;
    const std::vector<std::string> outputs = batch_outputs(run.out);
    // The comment and the blank line count for nothing: there are four outputs, not six. The loop
    // below relies on the count, as it takes outputs by the line's index.
    ASSERT_EQ(outputs.size(), lines.size()) << run.out;
    std::map<std::string, std::string> batch_pictures;
    for (const char* picture : {"dial.png", "dial-night.png"}) {
        // Read now, because the runs that follow write to the same paths and replace the batch's
        // pictures.
        batch_pictures[picture] = module_tools::file_text(folder.path() / picture);
    }
    const auto expect_same_output = [](const std::string& got, const std::string& expected) {
        // A JSON report is known by its opening brace and compared without its journal; any other
        // output has to be the same to the byte.
        if (expected.starts_with("{")) {
            EXPECT_EQ(report_without_journal(got), report_without_journal(expected));
        } else {
            EXPECT_EQ(got, expected);
        }
    };

    // The file may be attached with "=", as every option's value may.
    const gaugetest::ProgramRun attached = gaugehost({"--batch=" + (folder.path() / "batch.txt").string()});
    ASSERT_EQ(attached.exit_code, module_tools::exit_ok) << attached.err;
    const std::vector<std::string> attached_outputs = batch_outputs(attached.out);
    ASSERT_EQ(attached_outputs.size(), lines.size()) << attached.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        expect_same_output(attached_outputs[i], outputs[i]);
        // Runs the line's own arguments in a process of its own, which also writes the line's
        // picture again.
        const gaugetest::ProgramRun alone = gaugehost(lines[i]);
        ASSERT_EQ(alone.exit_code, module_tools::exit_ok) << alone.err;
        expect_same_output(outputs[i], alone.out);
    }
    // By now the files on disk are those written by the runs alone, while the map still holds the
    // bytes of the first batch.
    for (const auto& [picture, bytes] : batch_pictures) {
        SCOPED_TRACE(picture);
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, module_tools::file_text(folder.path() / picture)) << "drawn in the batch and alone";
    }
}

TEST(Batch, StopsAtTheFirstLineThatFailsAndNamesIt) {
    module_tools::ScratchFolder folder("batch_fails");
    const std::string lamps = module_tools::module_path("wheellamps").string();
    const std::string late_picture = (folder.path() / "late.png").string();
    const struct {
        const char* name;
        std::string failing_line;
        std::uint32_t exit_code;
        const char* said;
        // Bad arguments are refused before the run begins, so only the first line has an output. A
        // missing module is met once its run has begun, which leaves an empty second output.
        std::size_t outputs;  // the runs begun, the failing one among them
    } cases[] = {
        {"bad argument", lamps + " --updates many", module_tools::exit_bad_arguments, "batch.txt:2: --updates", 1},
        {"no such module", (folder.path() / "none.gau").string(), module_tools::exit_bad_module, "batch.txt:2:", 2},
        {"a batch in a batch", "--batch batch.txt", module_tools::exit_bad_arguments, "batch.txt:2: a batch line", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path batch = folder.path() / "batch.txt";
        module_tools::write_file(batch, lamps + " --json\n" + c.failing_line + "\n" + lamps + " --png " + late_picture + "\n");
        const gaugetest::ProgramRun run = gaugehost({"--batch", batch.string()});
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_EQ(batch_outputs(run.out).size(), c.outputs) << run.out;
        // The third line is the only one that writes this picture, so its absence shows that the
        // batch stopped.
        EXPECT_FALSE(std::filesystem::exists(late_picture)) << "a line after the failing one ran";
    }
    // A batch file that cannot be opened is a bad argument, and there is no line number to give.
    const gaugetest::ProgramRun missing = gaugehost({"--batch", (folder.path() / "missing.txt").string()});
    EXPECT_EQ(missing.exit_code, module_tools::exit_bad_arguments);
    EXPECT_NE(missing.err.find("missing.txt: cannot open"), std::string::npos) << missing.err;
    // Both ways of giving the file are tried, since a second argument has to be noticed whether
    // the value is attached or stands by itself.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--batch", "batch.txt", "--json"},
                                                      std::vector<std::string>{"--batch=batch.txt", "--json"}}) {
        const gaugetest::ProgramRun with_more = gaugehost(arguments);
        EXPECT_EQ(with_more.exit_code, module_tools::exit_bad_arguments);
        EXPECT_NE(with_more.err.find("--batch FILE takes no other arguments"), std::string::npos) << with_more.err;
    }
}

}  // namespace
