#include "Common/app/RectInside.h"

bool IsRectInside(const wxRect& a, const wxRect& b)
{
    if (a.IsEmpty())
        return false;
    const wxRect common = a.Intersect(b);
    return !common.IsEmpty() && common == a;
}
