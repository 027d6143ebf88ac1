// The areas of the services (the sub-folders of services/) include one another one way round
// only: the facade on top, the areas below it reaching it through the small interfaces it
// carries. Each file at the top of services/ is a node of its own, so that the facade and
// those interfaces are told apart; a loop between the files of one area is not an area cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/SourceLines.h"
#include "support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;

// Area -> area it includes -> one include that says so.
using AreaIncludes = std::map<std::string, std::map<std::string, std::string>>;

// Where a file below services/ belongs: its sub-folder, or its own name when it is at the top.
std::string AreaOf(const fs::path& relative) {
  if (std::next(relative.begin()) == relative.end()) return relative.stem().string();
  return relative.begin()->string();
}

AreaIncludes ReadAreaIncludes(const fs::path& services) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"services/([^"]+)\")");
  AreaIncludes graph;
  testing_support::ForEachSourceLine(services, [&](const fs::path& path, int, const std::string& line) {
    std::smatch match;
    if (!std::regex_search(line, match, kInclude)) return;
    const fs::path relative = fs::relative(path, services);
    const std::string from = AreaOf(relative), to = AreaOf(fs::path(match[1].str()));
    if (to != from)
      graph[from].emplace(to, "services/" + relative.generic_string() + " includes services/" + match[1].str());
  });
  return graph;
}

// The first cycle found, as its areas with the first one again at the end; empty when none.
std::vector<std::string> FirstAreaCycle(const AreaIncludes& graph) {
  enum class Mark { Unseen, OnPath, Done };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::vector<std::string> cycle;
  const std::function<bool(const std::string&)> visit = [&](const std::string& area) {
    marks[area] = Mark::OnPath;
    path.push_back(area);
    if (const auto found = graph.find(area); found != graph.end())
      for (const auto& [next, include] : found->second) {
        if (marks[next] == Mark::OnPath) {
          cycle.assign(std::find(path.begin(), path.end(), next), path.end());
          cycle.push_back(next);
          return true;
        }
        if (marks[next] == Mark::Unseen && visit(next)) return true;
      }
    path.pop_back();
    marks[area] = Mark::Done;
    return false;
  };
  for (const auto& [area, includes] : graph)
    if (marks[area] == Mark::Unseen && visit(area)) break;
  return cycle;
}

std::string Joined(const std::vector<std::string>& areas) {
  std::string text;
  for (const std::string& area : areas) text += (text.empty() ? "" : " -> ") + area;
  return text;
}

// The cycle with the include behind each of its steps.
std::string Described(const AreaIncludes& graph, const std::vector<std::string>& cycle) {
  std::string text = Joined(cycle);
  for (size_t i = 0; i + 1 < cycle.size(); ++i) text += "\n  " + graph.at(cycle[i]).at(cycle[i + 1]);
  return text;
}

TEST(ServiceAreasTest, TheAreasOfTheServicesIncludeOneAnotherOneWayRound) {
  const fs::path services = fs::path(RAILRUN_CONTENT_DIR).parent_path() / "services";
  ASSERT_TRUE(fs::is_directory(services)) << services;
  const AreaIncludes graph = ReadAreaIncludes(services);
  ASSERT_TRUE(graph.count("PluginManager")) << "the facade's includes were not read";
  const std::vector<std::string> cycle = FirstAreaCycle(graph);
  EXPECT_TRUE(cycle.empty()) << "the services' areas include one another round in a loop: " << Described(graph, cycle);
}

TEST(ServiceAreasTest, AMadeUpTreeShowsItsCycleOrNone) {
  struct File {
    std::string path, text;
  };
  struct Case {
    const char* what;
    std::vector<File> files;
    std::string cycle;
  };
  const std::vector<Case> cases = {
      {"the facade over the areas",
       {{"PluginManager.cpp", "#include \"services/ads/A.h\"\n#include \"services/config/C.h\""},
        {"ads/A.cpp", "#include \"services/StartUpState.h\"\n#include \"services/config/C.h\""}},
       ""},
      {"an area calling the facade's own header",
       {{"PluginManager.cpp", "#include \"services/ads/A.h\""}, {"ads/A.cpp", "#include \"services/PluginManager.h\""}},
       "PluginManager -> ads -> PluginManager"},
      {"three areas round",
       {{"ads/A.cpp", "#include \"services/promotion/P.h\""},
        {"promotion/P.cpp", "  #  include \"services/social/S.h\""},
        {"social/S.h", "#include \"services/ads/A.h\""}},
       "ads -> promotion -> social -> ads"},
      {"a loop inside one area",
       {{"ads/A.cpp", "#include \"services/ads/B.h\""}, {"ads/B.cpp", "#include \"services/ads/A.h\""}},
       ""},
      {"an include that is commented out or in another file kind",
       {{"ads/A.cpp", "// #include \"services/config/C.h\""},
        {"config/C.cpp", "#include \"services/ads/A.h\""},
        {"ads/notes.txt", "#include \"services/config/C.h\""}},
       ""},
  };
  for (const Case& c : cases) {
    testing_support::TempDir tree;
    for (const File& file : c.files) {
      const fs::path path = tree.path() / file.path;
      fs::create_directories(path.parent_path());
      std::ofstream(path) << file.text << "\n";
    }
    EXPECT_EQ(Joined(FirstAreaCycle(ReadAreaIncludes(tree.path()))), c.cycle) << c.what;
  }
}

}  // namespace
