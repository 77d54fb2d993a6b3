/*
 * Sums up the memory of a process and its descendants from the text files under /proc. The tree is
 * found anew in each call, by reading the parent of every process once and walking down from pid.
 * A process that ends meanwhile has no file left to read: it adds zero kilobytes but is still
 * counted as a process.
 */
#include "bench/editor/process_memory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace kvdBench {
namespace {

std::string ProcFile(int pid, const char* name) {
    return "/proc/" + std::to_string(pid) + "/" + name;
}

// The value in kB of the line "key: value kB" of a /proc file; 0 when it has none.
double KilobytesOf(int pid, const char* file, const std::string& key) {
    std::ifstream in(ProcFile(pid, file));
    std::string line;
    while (std::getline(in, line)) {
        // The colon must follow the key at once, so "Pss" does not take the line "Pss_Anon:". From
        // "Pss:   2048 kB" stod skips the blanks, stops at the unit and gives 2048.
        if (line.compare(0, key.size(), key) == 0 && line.size() > key.size() &&
            line[key.size()] == ':') {
            return std::stod(line.substr(key.size() + 1));
        }
    }
    return 0;
}

double MegabytesOf(double kilobytes) {
    return kilobytes / 1024;
}

// Every process's parent, from /proc/PID/stat (the field after the parenthesised name).
std::multimap<int, int> ChildrenOfEveryProcess() {
    std::multimap<int, int> children;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) {
            continue;
        }
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        std::getline(in, stat);
        // The name may itself hold blanks and parentheses, so the last one is sought: "42 (a) b) S
        // 7" leaves " S 7", state S and parent 7.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream rest(stat.substr(close + 1));
        char state = 0;
        int parent = 0;
        if (rest >> state >> parent) {
            children.emplace(parent, std::stoi(name));
        }
    }
    return children;
}

// The process pid and every process below it.
std::vector<int> ProcessTree(int pid) {
    const std::multimap<int, int> children = ChildrenOfEveryProcess();
    std::vector<int> tree{pid};
    // The list grows while it is walked, so children of children are reached too; an index stays
    // valid where push_back could break an iterator.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const auto [first, last] = children.equal_range(tree[i]);
        for (auto child = first; child != last; ++child) {
            tree.push_back(child->second);
        }
    }
    return tree;
}

} // namespace

ProcessTreeMemory MemoryOfProcessTree(int pid) {
    ProcessTreeMemory memory;
    memory.peakMb = MegabytesOf(KilobytesOf(pid, "status", "VmHWM"));
    for (const int next : ProcessTree(pid)) {
        memory.pssMb += MegabytesOf(KilobytesOf(next, "smaps_rollup", "Pss"));
        memory.rssMb += MegabytesOf(KilobytesOf(next, "smaps_rollup", "Rss"));
        ++memory.processes;
        if (next != pid) {
            memory.childPeakMb =
                std::max(memory.childPeakMb, MegabytesOf(KilobytesOf(next, "status", "VmHWM")));
        }
    }
    return memory;
}

void RestartPeaks(int pid) {
    for (const int process : ProcessTree(pid)) {
        // The temporary stream closes at the end of the statement, which writes the request out
        // before the next process's turn.
        std::ofstream(ProcFile(process, "clear_refs")) << "5\n";
    }
}

} // namespace kvdBench
