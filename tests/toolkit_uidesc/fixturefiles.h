// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace BrisvanTest {

// Builds paths under the fixture folder set by BRISVAN_UIDESC_FIXTURES and reads a fixture's whole
// contents as raw bytes.
inline std::string fixturePath (const std::string& name)
{
	return std::string (BRISVAN_UIDESC_FIXTURES) + "/" + name;
}

inline std::string readFixture (const std::string& name)
{
	std::ifstream file (fixturePath (name), std::ios::binary);
	// A file that fails to open gives an empty string, not an error.
	return std::string (std::istreambuf_iterator<char> (file), std::istreambuf_iterator<char> ());
}

} // BrisvanTest
