// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace VSTGUI {

/** The attributes of one element of a UI description: names and text values,
 *  with typed readers and writers. A typed reader answers false, leaving its
 *  output untouched, when the attribute is missing or its text does not hold a
 *  value of that type. */
class UIAttributes
{
public:
	using Map = std::map<std::string, std::string>;

	UIAttributes () = default;

	bool hasAttribute (const std::string& name) const;
	/** The text of the attribute, or null when it is missing. */
	const std::string* getAttributeValue (const std::string& name) const;
	void setAttribute (const std::string& name, const std::string& value);
	void removeAttribute (const std::string& name);
	/** Copies every attribute of `other` over this set (new names are added,
	 *  existing ones replaced). */
	void overrideAttributes (const UIAttributes& other);

	bool getBooleanAttribute (const std::string& name, bool& value) const;
	void setBooleanAttribute (const std::string& name, bool value);
	/** Whole numbers; a number with decimals gives its whole part. */
	bool getIntegerAttribute (const std::string& name, int32_t& value) const;
	void setIntegerAttribute (const std::string& name, int32_t value);
	bool getDoubleAttribute (const std::string& name, double& value) const;
	void setDoubleAttribute (const std::string& name, double value);
	/** "x, y" (blanks around the comma do not matter); any point type with
	 *  members x and y. */
	template <typename Point>
	bool getPointAttribute (const std::string& name, Point& point) const
	{
		double xy[2];
		if (!getNumberList (name, 2, xy))
			return false;
		point.x = xy[0];
		point.y = xy[1];
		return true;
	}
	template <typename Point>
	void setPointAttribute (const std::string& name, const Point& point)
	{
		const double xy[2] = {static_cast<double> (point.x), static_cast<double> (point.y)};
		setNumberList (name, 2, xy);
	}
	/** "left, top, right, bottom"; any rectangle type with those members. */
	template <typename Rect>
	bool getRectAttribute (const std::string& name, Rect& rect) const
	{
		double ltrb[4];
		if (!getNumberList (name, 4, ltrb))
			return false;
		rect.left = ltrb[0];
		rect.top = ltrb[1];
		rect.right = ltrb[2];
		rect.bottom = ltrb[3];
		return true;
	}
	template <typename Rect>
	void setRectAttribute (const std::string& name, const Rect& rect)
	{
		const double ltrb[4] = {static_cast<double> (rect.left), static_cast<double> (rect.top),
		                        static_cast<double> (rect.right), static_cast<double> (rect.bottom)};
		setNumberList (name, 4, ltrb);
	}
	/** `count` numbers separated by commas. */
	bool getNumberList (const std::string& name, std::size_t count, double* numbers) const;
	void setNumberList (const std::string& name, std::size_t count, const double* numbers);
	/** Comma-separated entries, each trimmed of blanks. */
	bool getStringArrayAttribute (const std::string& name, std::vector<std::string>& values) const;
	void setStringArrayAttribute (const std::string& name, const std::vector<std::string>& values);

	bool empty () const { return values.empty (); }
	std::size_t size () const { return values.size (); }
	Map::const_iterator begin () const { return values.begin (); }
	Map::const_iterator end () const { return values.end (); }

private:
	Map values;
};

} // VSTGUI
