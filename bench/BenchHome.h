#pragma once

#include <string>

// The processor opens its per-user settings store when it is created. The benchmark points
// HOME and the XDG folders at a fresh temporary folder first, so running it never reads or
// writes the user's own settings; the folder is removed when the object goes.
class BenchHome
{
public:
    BenchHome();
    ~BenchHome();

    BenchHome (const BenchHome&) = delete;
    BenchHome& operator= (const BenchHome&) = delete;

private:
    std::string folder;
};
