#pragma once

#include <functional>
#include <string>
#include <vector>

// Copies of a good font file with one fault each: the data a broken or foreign resource
// would hand to the platform's font reader.
struct DamagedFont
{
    std::string fault;
    std::function<std::vector<unsigned char> (std::vector<unsigned char>)> damage;
    bool nullData = false;
};

const std::vector<DamagedFont>& damagedFonts();

// Applies the case's damage to a copy of the given good file.
std::vector<unsigned char> damagedCopy (const DamagedFont&, const unsigned char* good, int size);

// A copy of a good font file whose naming table is hidden: a face the platform reads, but
// whose family name comes back empty.
std::vector<unsigned char> withoutFamilyName (const unsigned char* good, int size);
