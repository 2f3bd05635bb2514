// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Resources the module carries (UI descriptions, bitmaps), found by name.

#include "vstguibase.h"

#include <string>

namespace VSTGUI {

class CResourceDescription
{
public:
	enum Type
	{
		kIntegerType,
		kStringType,
		kUnknownType
	};

	CResourceDescription () = default;
	CResourceDescription (int32 resourceId) : type (kIntegerType), id (resourceId) {}
	CResourceDescription (UTF8StringPtr resourceName)
	: type (resourceName ? kStringType : kUnknownType), name (resourceName ? resourceName : "")
	{
	}
	CResourceDescription (const std::string& resourceName) : type (kStringType), name (resourceName) {}

	Type type {kUnknownType};
	int32 id {0};
	std::string name;
};

// The module registers its embedded resources at start-up; the data must stay
// valid for the life of the process (static arrays). Names are matched without
// regard to case, as Windows resource names are. A later registration of the
// same name replaces the earlier one.
void registerResource (const std::string& name, const void* data, size_t size);
void unregisterResource (const std::string& name);

// Looks a resource up: first the registered ones, then, when the name is a
// path to a readable file, that file (kept in memory from then on). Answers
// false when there is none.
bool findResource (const CResourceDescription& description, const void*& data, size_t& size);

} // namespace VSTGUI
