#pragma once
// The base of every object that lives on a stage: its rectangles, lifetime,
// activity and the area tests the play step makes on it.
#include <climits>
#include <cstdint>

#include "datamodel/StageSubRecord.h"

const int32_t UNLIMITED_LIFETIME = INT32_MAX;
const int32_t GROUP_COUNT = 8;

struct ObjectRect {
    double m_dLeft = 0.0;
    double m_dTop = 0.0;
    double m_dRight = 31.0;   // inclusive
    double m_dBottom = 31.0;

    void MoveBy(double dX, double dY)
    {
        m_dLeft += dX;
        m_dRight += dX;
        m_dTop += dY;
        m_dBottom += dY;
    }
};

class GameObject {
public:
    virtual ~GameObject() = default;

    // Outside the removal area (or the world): to be removed.
    bool IsOutsideArea(const StageSubRecord& area) const;
    // Strict: inside the world; else inside the stage proper on both axes.
    bool IsInsideArea(int32_t bStrict) const;
    // Overlaps the view.
    bool IsOnScreen() const;
    // Centres a 32 x 32 rectangle on a point.
    void CentreAt(double dX, double dY);

    ObjectRect m_Rect;
    ObjectRect m_ScreenRect;   // the rectangle in view coordinates
    int32_t m_nSerial = 0;
    int32_t m_bActive = 0;     // its appearance conditions hold
    int32_t m_bOnScreen = 0;
    int32_t m_bNeverRemoved = 0;
    int32_t m_nLifetime = UNLIMITED_LIFETIME;  // logic steps left
};
