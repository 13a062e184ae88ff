/*
 * Makes a uniquely named folder under the system's temporary path, points three environment
 * variables into it, and deletes it with its contents on destruction.
 */
#include "bench/BenchHome.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

BenchHome::BenchHome()
{
    const auto pattern = (std::filesystem::temp_directory_path() / "telvaro-bench-XXXXXX").string();
    // mkdtemp rewrites the X characters in place, so it gets a writable, null-terminated copy.
    std::vector<char> path (pattern.begin(), pattern.end());
    path.push_back ('\0');

    if (::mkdtemp (path.data()) == nullptr)
    {
        std::perror ("mkdtemp");
        std::exit (1);
    }

    folder = path.data();
    ::setenv ("HOME", folder.c_str(), 1);
    ::setenv ("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
    ::setenv ("XDG_DATA_HOME", (folder + "/.local/share").c_str(), 1);
}

BenchHome::~BenchHome()
{
    std::error_code ignored;
    std::filesystem::remove_all (folder, ignored);
}
