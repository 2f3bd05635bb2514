// SPDX-License-Identifier: GPL-3.0-or-later
#include "uiattributes.h"

#include "uiattributevalues.h"

#include <cmath>
#include <limits>

namespace VSTGUI {

bool UIAttributes::hasAttribute (const std::string& name) const
{
	return values.find (name) != values.end ();
}

const std::string* UIAttributes::getAttributeValue (const std::string& name) const
{
	auto it = values.find (name);
	return it == values.end () ? nullptr : &it->second;
}

void UIAttributes::setAttribute (const std::string& name, const std::string& value)
{
	// Replaces any existing value, so each name holds one value.
	values[name] = value;
}

void UIAttributes::removeAttribute (const std::string& name)
{
	values.erase (name);
}

// Every entry of other is copied, replacing entries of the same name; entries found only here
// stay.
void UIAttributes::overrideAttributes (const UIAttributes& other)
{
	for (const auto& [name, value] : other.values)
		values[name] = value;
}

bool UIAttributes::getBooleanAttribute (const std::string& name, bool& value) const
{
	auto text = getAttributeValue (name);
	return text && UIValueText::parseBool (*text, value);
}

void UIAttributes::setBooleanAttribute (const std::string& name, bool value)
{
	setAttribute (name, value ? "true" : "false");
}

// When parseInteger rejects the text, a number that parseDouble reads is truncated toward zero:
// 12.9 gives 12 and -3.7 gives -3. Failure leaves value untouched.
bool UIAttributes::getIntegerAttribute (const std::string& name, int32_t& value) const
{
	auto text = getAttributeValue (name);
	if (!text)
		return false;
	if (UIValueText::parseInteger (*text, value))
		return true;
	double number = 0.;
	if (!UIValueText::parseDouble (*text, number))
		return false;
	number = std::trunc (number);
	// The range is checked on the truncated double before the cast, because casting an
	// out-of-range double to int32_t is undefined.
	if (number < std::numeric_limits<int32_t>::min () || number > std::numeric_limits<int32_t>::max ())
		return false;
	value = static_cast<int32_t> (number);
	return true;
}

void UIAttributes::setIntegerAttribute (const std::string& name, int32_t value)
{
	setAttribute (name, std::to_string (value));
}

bool UIAttributes::getDoubleAttribute (const std::string& name, double& value) const
{
	auto text = getAttributeValue (name);
	return text && UIValueText::parseDouble (*text, value);
}

void UIAttributes::setDoubleAttribute (const std::string& name, double value)
{
	setAttribute (name, UIValueText::formatDouble (value));
}

// numbers must have room for count values; which texts match is decided by parseNumberList.
bool UIAttributes::getNumberList (const std::string& name, std::size_t count, double* numbers) const
{
	auto text = getAttributeValue (name);
	return text && UIValueText::parseNumberList (*text, count, numbers);
}

// Values are joined with ", ", each written by formatDouble; a count of zero stores an empty text.
void UIAttributes::setNumberList (const std::string& name, std::size_t count, const double* numbers)
{
	std::string text;
	for (std::size_t index = 0; index < count; ++index)
	{
		if (index > 0)
			text += ", ";
		text += UIValueText::formatDouble (numbers[index]);
	}
	setAttribute (name, text);
}

// A missing attribute answers false and leaves result untouched; otherwise result is replaced
// entirely.
bool UIAttributes::getStringArrayAttribute (const std::string& name, std::vector<std::string>& result) const
{
	auto text = getAttributeValue (name);
	if (!text)
		return false;
	result = UIValueText::splitList (*text);
	return true;
}

// Entries are joined with a bare comma that is added only once text is non-empty, so {"", "a"}
// gives "a" while {"a", ""} gives "a,".
void UIAttributes::setStringArrayAttribute (const std::string& name, const std::vector<std::string>& list)
{
	std::string text;
	for (const auto& entry : list)
	{
		if (!text.empty ())
			text += ',';
		text += entry;
	}
	setAttribute (name, text);
}

} // VSTGUI
