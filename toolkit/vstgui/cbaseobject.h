// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reference-counted base objects and the smart pointer that holds them.

#include "vstguibase.h"

#include <utility>

namespace VSTGUI {

class IReference
{
public:
	virtual ~IReference () noexcept = default;
	virtual void remember () = 0;
	virtual void forget () = 0;
	virtual int32 getNbReference () const = 0;
};

// Objects start with one reference, owned by whoever created them; `forget`
// on the last reference deletes the object. Used on the user-interface thread
// only, so the count is a plain integer.
class ReferenceCounted : public IReference
{
public:
	ReferenceCounted () = default;
	ReferenceCounted (const ReferenceCounted&) : refCount (1) {}
	ReferenceCounted& operator= (const ReferenceCounted&) { return *this; }

	void remember () override { ++refCount; }
	void forget () override
	{
		if (--refCount == 0)
			delete this;
	}
	int32 getNbReference () const override { return refCount; }

private:
	int32 refCount {1};
};

enum CMessageResult
{
	kMessageUnknown = 0,
	kMessageNotified = 1
};

class CBaseObject : public ReferenceCounted
{
public:
	// A message from `sender`; `message` is compared by identity (address).
	virtual CMessageResult notify (CBaseObject* sender, IdStringPtr message)
	{
		(void)sender;
		(void)message;
		return kMessageUnknown;
	}
};

// Holds one reference on its object.
template <class T>
class SharedPointer
{
public:
	SharedPointer () noexcept = default;
	SharedPointer (std::nullptr_t) noexcept {}
	// `rememberObject` false adopts a reference the caller already owns.
	SharedPointer (T* object, bool rememberObject = true) noexcept : ptr (object)
	{
		if (ptr && rememberObject)
			ptr->remember ();
	}
	SharedPointer (const SharedPointer& other) noexcept : SharedPointer (other.ptr) {}
	template <class U>
	SharedPointer (const SharedPointer<U>& other) noexcept : SharedPointer (other.get ())
	{
	}
	SharedPointer (SharedPointer&& other) noexcept : ptr (std::exchange (other.ptr, nullptr)) {}
	~SharedPointer () noexcept
	{
		if (ptr)
			ptr->forget ();
	}

	SharedPointer& operator= (const SharedPointer& other) noexcept { return *this = other.ptr; }
	SharedPointer& operator= (SharedPointer&& other) noexcept
	{
		if (this != &other)
		{
			T* old = std::exchange (ptr, std::exchange (other.ptr, nullptr));
			if (old)
				old->forget ();
		}
		return *this;
	}
	SharedPointer& operator= (T* object) noexcept
	{
		if (object != ptr)
		{
			if (object)
				object->remember ();
			T* old = std::exchange (ptr, object);
			if (old)
				old->forget ();
		}
		return *this;
	}

	T* get () const noexcept { return ptr; }
	T* operator-> () const noexcept { return ptr; }
	T& operator* () const noexcept { return *ptr; }
	operator T* () const noexcept { return ptr; }
	explicit operator bool () const noexcept { return ptr != nullptr; }

	// Hands the reference to the caller.
	T* release () noexcept { return std::exchange (ptr, nullptr); }

private:
	T* ptr {nullptr};
};

// Adopts a freshly created object (whose one reference the caller owns).
template <class T>
SharedPointer<T> owned (T* object) noexcept
{
	return SharedPointer<T> (object, false);
}

template <class T, class... Args>
SharedPointer<T> makeOwned (Args&&... args)
{
	return SharedPointer<T> (new T (std::forward<Args> (args)...), false);
}

} // namespace VSTGUI
