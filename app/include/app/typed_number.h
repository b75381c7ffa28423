// Text typed into a number field of a screen: read whole, or refused with a
// word before anything is stored (a quantity or an amount of letters is no
// 0).
#pragma once

#include "mfc/cstring.h"
#include "wince/types.h"

// The box or status text for a number field that holds no number.
extern const TCHAR kEnterANumber[];
// The status text for a line's quantity that is no whole number it holds.
extern const TCHAR kEnterAWholeQuantity[];
// The box or status text for a number with more digits than an amount keeps
// to the cent.
extern const TCHAR kEnterFewerDigits[];

// Why a number field's text is refused (kEnterANumber, kEnterFewerDigits),
// or nullptr when it reads whole as IsTypedNumber says.
LPCTSTR TypedNumberRefusal(const CString& text);

// Whether the text reads whole as a decimal number: an optional sign,
// digits with at most one point, blanks around it, and no more whole digits
// than an amount keeps to the cent. An empty field reads as 0 and is a
// number.
bool IsTypedNumber(const CString& text);

// Whether the text is a whole quantity that a line's 16-bit field holds:
// 1.5 is not taken as 1, nor 40000 cut short.
bool IsTypedQuantity(const CString& text);

// Whether a number box of a dialog holds a number; when it does not, says so
// and puts the focus back into the box.
bool CheckTypedNumber(HWND dialog, int nBoxId, const CString& text);

// CheckTypedNumber for a payment's amount, which is also refused below 0:
// a payment below nothing would add to what its invoice or bill owes.
bool CheckTypedAmount(HWND dialog, int nBoxId, const CString& text);

// The money of a number typed and checked, to the cent: 12.345 is 12.35, so
// that the payment stored is one the screens and the server show whole.
double TypedAmount(const CString& text);
