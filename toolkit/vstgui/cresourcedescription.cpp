// SPDX-License-Identifier: GPL-3.0-or-later
#include "cresourcedescription.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace VSTGUI {

namespace {

// Lowers letters byte by byte; the cast to unsigned char keeps bytes above 127 a valid argument to
// tolower.
std::string foldCase (const std::string& name)
{
	std::string folded (name);
	std::transform (folded.begin (), folded.end (), folded.begin (),
	                [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
	return folded;
}

struct Resource
{
	const void* data;
	size_t size;
};

// Registered names are stored case-folded. File contents are keyed by the name exactly as it was
// asked for.
struct Registry
{
	std::map<std::string, Resource> registered;
	// Files read once and kept, so callers may hold on to the data.
	std::map<std::string, std::unique_ptr<std::vector<char>>> files;
};

Registry& registry ()
{
	// A function-local static, built on first use.
	static Registry instance;
	return instance;
}

} // namespace

void registerResource (const std::string& name, const void* data, size_t size)
{
	// operator[] overwrites, so registering a name again replaces the entry.
	registry ().registered[foldCase (name)] = {data, size};
}

void unregisterResource (const std::string& name)
{
	registry ().registered.erase (foldCase (name));
}

bool findResource (const CResourceDescription& description, const void*& data, size_t& size)
{
	std::string name;
	if (description.type == CResourceDescription::kStringType)
		name = description.name;
	else if (description.type == CResourceDescription::kIntegerType)
		name = std::to_string (description.id);
	else
		return false;
	if (name.empty ())
		return false;

	auto& reg = registry ();
	auto it = reg.registered.find (foldCase (name));
	if (it != reg.registered.end ())
	{
		data = it->second.data;
		size = it->second.size;
		return true;
	}
	// Neither entries nor their vectors are ever erased, so pointers already handed out stay
	// valid.
	auto fileIt = reg.files.find (name);
	if (fileIt == reg.files.end ())
	{
		std::ifstream in (name, std::ios::binary);
		if (!in)
			return false;
		auto bytes = std::make_unique<std::vector<char>> (std::istreambuf_iterator<char> (in),
		                                                  std::istreambuf_iterator<char> ());
		// A failed read stores nothing, so a later call tries the file again.
		if (in.bad ())
			return false;
		fileIt = reg.files.emplace (name, std::move (bytes)).first;
	}
	data = fileIt->second->data ();
	size = fileIt->second->size ();
	return true;
}

} // namespace VSTGUI
