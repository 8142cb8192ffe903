// The layer check: every `#include "folder/..."` of src/ against the table of allowed
// dependencies in layers.txt beside this file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Filled only by parseTable. A line without a colon, or one naming a node again, adds nothing. A
// line with a bad dependency still adds its node with the dependencies that passed, so order and
// the keys of allowed always name the same nodes.
struct LayerTable {
    std::vector<std::string> order;                       // the nodes, bottom first
    std::map<std::string, std::set<std::string>> allowed; // node -> the nodes it may include
    std::vector<std::string> errors;                      // what makes the table itself wrong
};

// Returns "" for a string of only blanks. The '\r' in the set strips the line ends of a file saved
// with CR LF.
std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Reads the table. A dependency must name a node of an earlier line: that keeps every
// include pointing down and the graph free of cycles.
LayerTable parseTable(const std::string& text)
{
    LayerTable t;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Everything from '#' on is a comment. When there is no '#', find gives npos and substr
        // keeps the whole line: "db: common  # data" becomes "db: common".
        line = trim(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        const auto colon = line.find(':');
        // The count includes blank and comment lines, so the number is the file's own line number.
        const std::string where = "line " + std::to_string(number) + ": ";
        if (colon == std::string::npos) {
            t.errors.push_back(where + "no colon");
            continue;
        }
        // An empty name before the colon is accepted as the node "", which nodeOf gives to files
        // directly in src/.
        const std::string node = trim(line.substr(0, colon));
        if (t.allowed.count(node)) {
            t.errors.push_back(where + node + " listed twice");
            continue;
        }
        std::set<std::string> deps;
        std::istringstream words(line.substr(colon + 1));
        std::string dep;
        // Dependencies are split on whitespace, and the set keeps a repeated one once. The self
        // check comes first because the node is not in allowed yet, so a self reference would
        // otherwise be reported as "not on a line above".
        while (words >> dep) {
            if (dep == node)
                t.errors.push_back(where + node + " names itself");
            else if (!t.allowed.count(dep))
                t.errors.push_back(where + node + " may include " + dep + ", which is not on a line above it");
            else
                deps.insert(dep);
        }
        // The node is added only after its dependencies are checked, so its own line can never
        // satisfy the rule for itself.
        t.order.push_back(node);
        t.allowed[node] = std::move(deps);
    }
    return t;
}

// The node of a path relative to src/: its folder, at most two levels deep ("" for a file
// directly in src/).
std::string nodeOf(const std::string& relative)
{
    // "employees/ui/strony/StronaInne.cpp" gives "employees/ui", "core/AppContext.h" gives "core",
    // and "Loose.cpp" gives "".
    const auto first = relative.find('/');
    if (first == std::string::npos)
        return {};
    const auto second = relative.find('/', first + 1);
    if (second == std::string::npos)
        return relative.substr(0, first);
    return relative.substr(0, second);
}

// Every include of a file of the tree under `src` that the table does not allow, as
// "file: #include \"...\" (reason)".
std::vector<std::string> checkTree(const fs::path& src, const LayerTable& table)
{
    // Matches quoted includes only, with optional blanks around '#', as in "  #  include".
    // Includes in angle brackets never match.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".inc"))
            files.push_back(e.path());
    }
    // Directory iteration has no fixed order. Sorting keeps the report in a stable order, which
    // the exact strings the tests expect rely on.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // generic_string uses '/' on every platform, which is the separator nodeOf splits on.
        const std::string rel = fs::relative(file, src).generic_string();
        const std::string node = nodeOf(rel);
        const auto own = table.allowed.find(node);
        // A file in a folder with no line is reported once and its includes are not read.
        if (own == table.allowed.end()) {
            found.push_back(rel + ": its folder " + (node.empty() ? std::string("src") : node)
                            + " has no line in the layer table");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, m, include))
                continue;
            const std::string target = m[1].str();
            // For example, "ui_frmPrac.h" is skipped here.
            if (target.find('/') == std::string::npos)
                continue; // a header of the same folder, or a generated form
            const std::string to = nodeOf(target);
            // Includes between files of one node are always allowed.
            if (to == node)
                continue;
            // A target outside the table is reported as such, before the question of whether this
            // node may include it.
            if (!table.allowed.count(to))
                found.push_back(rel + ": #include \"" + target + "\" (" + to + " is no node of the layer table)");
            else if (!own->second.count(to))
                found.push_back(rel + ": #include \"" + target + "\" (" + node + " may not include " + to + ")");
        }
    }
    return found;
}

std::string readFile(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

// Reads the table from the path that the macro MORWIK_LAYER_TABLE expands to.
LayerTable programTable() { return parseTable(readFile(MORWIK_LAYER_TABLE)); }

TEST(Layers, TheTableOrdersItsNodesBottomUp)
{
    const LayerTable t = programTable();
    // Comparing the joined text with "" prints every table error on a failure.
    EXPECT_EQ(joined(t.errors), "");
    EXPECT_EQ(t.order.front(), "common");
    EXPECT_EQ(t.order.back(), "app");
}

TEST(Layers, EveryIncludeOfTheProgramFollowsTheTable)
{
    // Each include of src/ that breaks the table appears in the failure output, one per line.
    EXPECT_EQ(joined(checkTree(fs::path(MORWIK_SOURCE_DIR) / "src", programTable())), "");
}

// A made-up tree checked against the program's own table.
class LayerTree : public ::testing::Test {
protected:
    // Creates the missing folders under root/src and overwrites any file already there.
    void write(const std::string& rel, const std::string& text)
    {
        const fs::path p = root / "src" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // The made-up tree is judged by the program's own table, so these tests also pin the table's
    // entries for core, employees, app and refdata.
    std::vector<std::string> check() { return checkTree(root / "src", programTable()); }

    void SetUp() override
    {
        // The process id in the name keeps parallel test processes apart, and remove_all clears
        // anything left by an earlier run.
        root = fs::temp_directory_path() / ("morwik-layers-" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_F(LayerTree, AnEmployeeHeaderIncludedByTheBaseIsRefused)
{
    // Only the employees include is refused. The db and core includes are allowed, and <QString>
    // never matches the pattern.
    write("core/AppContext.h", "#pragma once\n#include \"db/Database.h\"\n#include \"core/Rozne.h\"\n"
                               "#include \"employees/ListaPracownikow.h\"\n#include <QString>\n");
    write("employees/ui/strony/StronaInne.cpp", "#include \"employees/NowyPracownik.h\"\n"
                                                "#include \"core/AppContext.h\"\n#include \"ui_frmPrac.h\"\n");
    EXPECT_EQ(joined(check()),
              "core/AppContext.h: #include \"employees/ListaPracownikow.h\" (core may not include employees)\n");
}

TEST_F(LayerTree, OnlyTheShellIncludesTheShell)
{
    write("app/frmMain.cpp", "#include \"app/Wejscia.h\"\n#include \"employees/ui/Pracownicy.h\"\n");
    // Leading blanks and a blank after '#' still count as an include.
    write("refdata/ui/OknoSlownika.cpp", "  #  include \"app/Wejscia.h\"\n");
    EXPECT_EQ(joined(check()),
              "refdata/ui/OknoSlownika.cpp: #include \"app/Wejscia.h\" (refdata/ui may not include app)\n");
}

TEST_F(LayerTree, FoldersAndTargetsOutsideTheTableAreRefused)
{
    // Loose.cpp has node "", reported as src. The last target's node is "payroll/wydruki", which
    // differs from its file's node "payroll".
    write("Loose.cpp", "\n");
    write("bank/Przelewy.cpp", "#include \"db/Database.h\"\n");
    write("payroll/Lista.cpp", "#include \"payroll/wydruki/DrukListy.h\"\n");
    EXPECT_EQ(joined(check()), "Loose.cpp: its folder src has no line in the layer table\n"
                               "bank/Przelewy.cpp: its folder bank has no line in the layer table\n"
                               "payroll/Lista.cpp: #include \"payroll/wydruki/DrukListy.h\" (payroll/wydruki is no "
                               "node of the layer table)\n");
}

// The name serves both as the test name suffix and in PrintTo.
struct TableCase {
    const char* name;
    const char* text;
    const char* errors;
};

// Lets gtest show the case's name in failure messages instead of the raw bytes of the struct.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class LayerTableText : public ::testing::TestWithParam<TableCase> {};

TEST_P(LayerTableText, IsCheckedBeforeUse) { EXPECT_EQ(joined(parseTable(GetParam().text).errors), GetParam().errors); }

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerTableText,
    ::testing::Values(TableCase{"Valid", "# bottom first\ncommon:\ndb: common  # data\nui: common db\n", ""},
                      TableCase{"Cycle", "common:\ndb: common ui\nui: common db\n",
                                "line 2: db may include ui, which is not on a line above it\n"},
                      TableCase{"SelfAndTwice", "common: common\ncommon:\n",
                                "line 1: common names itself\nline 2: common listed twice\n"},
                      TableCase{"NoColon", "common\n", "line 1: no colon\n"}),
    [](const ::testing::TestParamInfo<TableCase>& i) { return std::string(i.param.name); });

} // namespace
