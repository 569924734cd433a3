// Block characters: characters whose definition makes them act as blocks for the
// others. A character stands on one and rides along with it, is pushed out of it
// at its sides, above and below, and is crushed between it and a wall or another
// block character. The tests against them walk the stage's character list.
//
// Rectangles are (left, top, right, bottom) in doubles with inclusive edges.
#include "game/play/CharacterMotion.h"
#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"

namespace {

const int32_t TRIGGER_TOUCHED_BLOCK_CHARA = 5, TRIGGER_ON_BLOCK_CHARA = 6, TRIGGER_RIDDEN_BY_HERO = 16,
              TRIGGER_RIDDEN = 17;
const int32_t NUDGE_LIMIT = 15;
const double NUDGE = 0.1;
const double NONE = -1.0;

// A block character that acts as a block for the object with id nSelfId.
bool IsLiveBlockChara(const NpcCharacter& x, int32_t nSelfId)
{
    return x.m_bBlockChara && !x.m_bDead && x.m_bActive && x.m_nId != nSelfId;
}

bool PassesThrough(const GameObject& obj)
{
    return obj.m_bFlying && obj.m_cBlockMode == 0;
}

SavedRect RectOf(const GameObject& o)
{
    SavedRect r;
    r.m_dLeft = o.m_dX;
    r.m_dTop = o.m_dY;
    r.m_dRight = o.m_dRight;
    r.m_dBottom = o.m_dBottom;
    return r;
}

SavedRect Rect(double l, double t, double r, double b)
{
    SavedRect s;
    s.m_dLeft = l;
    s.m_dTop = t;
    s.m_dRight = r;
    s.m_dBottom = b;
    return s;
}

bool Overlap(const SavedRect& a, const SavedRect& b)
{
    return a.m_dLeft <= b.m_dRight && b.m_dLeft <= a.m_dRight && a.m_dTop <= b.m_dBottom && b.m_dTop <= a.m_dBottom;
}

bool Covers(const NpcCharacter& x, double x1, double y1, double x2, double y2)
{
    return x.OverlapsRect(x1, y1, x2, y2);
}

bool Covers(const NpcCharacter& x, const SavedRect& r)
{
    return x.OverlapsRect(r.m_dLeft, r.m_dTop, r.m_dRight, r.m_dBottom);
}

// The overlap extents of two rectangles (both 0 when apart). Where one lies
// inside the other on an axis the value is larger than the true overlap; only
// comparisons use it.
void Extents(const SavedRect& a, const SavedRect& b, double& w, double& h)
{
    w = h = 0.0;
    if (!Overlap(a, b)) return;
    w = a.m_dRight >= b.m_dLeft && b.m_dLeft > a.m_dLeft ? a.m_dRight - b.m_dLeft + 1 : b.m_dRight - a.m_dLeft + 1;
    h = a.m_dBottom >= b.m_dTop && b.m_dTop > a.m_dTop ? a.m_dBottom - b.m_dTop + 1 : b.m_dBottom - a.m_dTop + 1;
}

// The positions a pass would move a character to, one per side (NONE: none),
// with the step speed or id of the block character that set each. A left or top
// target is replaced by a larger value, a right or bottom one by a smaller.
struct Targets {
    double m_dLeft = NONE, m_dRight = NONE, m_dTop = NONE, m_dBottom = NONE;
    double m_dLeftSpeed = 0.0, m_dRightSpeed = 0.0, m_dTopSpeed = 0.0, m_dBottomSpeed = 0.0;
    int32_t m_nLeftId = 0, m_nRightId = 0, m_nTopId = 0;
    const NpcCharacter* m_pRidden = nullptr;

    static bool Set(double& dHeld, double v, bool bLarger)
    {
        if (v == NONE) return false;
        if (dHeld != NONE && (bLarger ? v <= dHeld : v >= dHeld)) return false;
        dHeld = v;
        return true;
    }
    void Left(double v, double dSpeed, int32_t nId)
    {
        if (Set(m_dLeft, v, true)) m_dLeftSpeed = dSpeed, m_nLeftId = nId;
    }
    void Right(double v, double dSpeed, int32_t nId)
    {
        if (Set(m_dRight, v, false)) m_dRightSpeed = dSpeed, m_nRightId = nId;
    }
    void Top(double v, double dSpeed, int32_t nId)
    {
        if (Set(m_dTop, v, true)) m_dTopSpeed = dSpeed, m_nTopId = nId;
    }
    bool Bottom(double v, double dSpeed)
    {
        if (!Set(m_dBottom, v, false)) return false;
        m_dBottomSpeed = dSpeed;
        return true;
    }
    bool HasLeft() const { return m_dLeft != NONE; }
    bool HasRight() const { return m_dRight != NONE; }
    bool HasTop() const { return m_dTop != NONE; }
    bool HasBottom() const { return m_dBottom != NONE; }
};

void MoveToX(Character& ch, double x)
{
    ch.m_dX = x;
    ch.m_dRight = x + ch.m_nWidth - 1.0;
    ch.OnMovedX();
}

void MoveToY(Character& ch, double y)
{
    ch.m_dY = y;
    ch.m_dBottom = y + ch.m_nHeight - 1.0;
    ch.OnMovedY();
}

// Whether the character with its top moved to y would have a corner cell in a
// blocking map block (the corner cells follow the new top).
bool CornersInBlockAt(const Character& ch, double y)
{
    GameObject probe;
    probe.CopyFrom(ch);
    probe.m_dY = y;
    probe.m_dBottom = y + ch.m_nHeight - 1.0;
    probe.m_nCellTop = TruncateToInt(probe.m_dY) >> 5;
    probe.m_nCellBottom = TruncateToInt(probe.m_dBottom) >> 5;
    return probe.CornersInBlock();
}

// Thrown upward below a block character: rising, its speed taken over.
void PushBelow(Character& ch, const NpcCharacter& x)
{
    ch.m_dCmdSpeedY = 0.0;
    ch.m_bJumping = ch.m_bJumpStarted = ch.m_bRiseOver = 1;
    ch.m_dSpeedY = x.m_dSpeedY;
    MoveToY(ch, x.m_dBottom + 1);
}

// A side target applied: the move command stops on that axis; leaving the side of
// the one it rides does not count as pushed off.
void ApplySide(Character& ch, double x, int32_t nId)
{
    ch.m_dCmdSpeedX = 0.0;
    if (!(nId == ch.m_nRiddenId && ch.m_bOnBlockChara)) ch.m_bLeftBlockChara = 1;
    MoveToX(ch, x);
}

void NudgeOut(Character& ch, int32_t bFlag, double dx, double dy)
{
    if (!bFlag) return;
    for (int32_t i = 0; i < NUDGE_LIMIT && ch.CornersInBlock(); ++i) {
        if (dx != 0.0) MoveToX(ch, ch.m_dX + dx);
        else MoveToY(ch, ch.m_dY + dy);
    }
}

void SetRiddenRect(Character& ch, const GameObject& x)
{
    ch.m_dRiddenX = x.m_dX;
    ch.m_dRiddenY = x.m_dY;
    ch.m_dRiddenRight = x.m_dRight;
    ch.m_dRiddenBottom = x.m_dBottom;
}

}  // namespace

bool PlayScene::OverlapsBlockChara(const GameObject& obj) const
{
    return OverlapsOtherBlockChara(obj, obj.m_nId);
}

bool PlayScene::OverlapsOtherBlockChara(const GameObject& obj, int32_t nExceptId) const
{
    if (PassesThrough(obj)) return false;
    const std::vector<NpcCharacter*>& blocks = CharaList.BlockCharas();
    for (NpcCharacter* p : blocks) {
        if (!IsLiveBlockChara(*p, obj.m_nId) || p->m_nId == nExceptId) continue;
        if (p->OverlapsRect(obj.m_dX, obj.m_dY, obj.m_dRight, obj.m_dBottom)) return true;
    }
    return false;
}

bool PlayScene::StandsOnBlockChara(const Character& ch) const
{
    const std::vector<NpcCharacter*>& blocks = CharaList.BlockCharas();
    for (NpcCharacter* p : blocks)
        if (IsLiveBlockChara(*p, ch.m_nId) && Covers(*p, ch.m_dX, ch.m_dBottom, ch.m_dRight, ch.m_dBottom + 5))
            return true;
    return false;
}

bool PlayScene::StandsOnRiddenChara(const Character& ch) const
{
    const std::vector<NpcCharacter*>& blocks = CharaList.BlockCharas();
    for (NpcCharacter* p : blocks)
        if (p->m_nId == ch.m_nRiddenId && IsLiveBlockChara(*p, ch.m_nId) &&
            Covers(*p, ch.m_dX, ch.m_dBottom, ch.m_dRight, ch.m_dBottom + 5))
            return true;
    return false;
}

void PlayScene::FollowRiddenChara(Character& ch)
{
    // The ridden rectangle is only kept up while the character is on a block
    // character: one that has left it keeps the old id, and following it from
    // the stale rectangle would throw the character across the stage.
    if (ch.m_bFlying || !ch.m_bOnBlockChara) return;
    NpcCharacter* pRidden = CharaList.FindById(ch.m_nRiddenId);
    if (!pRidden) return;
    ch.m_dSpeedX += pRidden->m_dX - ch.m_dRiddenX;
    ch.m_dSpeedY = pRidden->m_dY - ch.m_dRiddenY;
    if (ch.m_nController == 0) pRidden->FireTrigger(TRIGGER_RIDDEN_BY_HERO);
    pRidden->FireTrigger(TRIGGER_RIDDEN);
}

void PlayScene::PushOutOfBlockCharas(Character& ch, int32_t bVertical)
{
    const double x = ch.m_dX, y = ch.m_dY, R = ch.m_dRight, B = ch.m_dBottom;
    Targets t;
    const std::vector<NpcCharacter*>& blocks = CharaList.BlockCharas();
    for (NpcCharacter* p : blocks) {
        const NpcCharacter& X = *p;
        if (!IsLiveBlockChara(X, ch.m_nId) || !X.OverlapsRect(x, y, R, B)) continue;
        if (bVertical) {
            if (Covers(X, x + 1, y, R - 1, y)) {
                ch.m_bContactU = 1;
                t.Top(X.m_dBottom + 1, 0.0, X.m_nId);
            }
            if (Covers(X, x, B, R, B)) {
                ch.m_bContactD = 1;
                t.Bottom(X.m_dY - ch.m_nHeight, 0.0);
            }
        } else {
            if (Covers(X, x, y + 1, x, B - 1)) {
                ch.m_bContactL = 1;
                t.Left(X.m_dRight + 1, 0.0, X.m_nId);
            }
            if (Covers(X, R, y, R, B)) {
                ch.m_bContactR = 1;
                t.Right(X.m_dX - ch.m_nWidth, 0.0, X.m_nId);
            }
        }
    }
    if (bVertical) {
        if (t.HasTop()) MoveToY(ch, t.m_dTop);
        if (t.HasBottom()) MoveToY(ch, t.m_dBottom);
        return;
    }
    if (t.HasLeft()) {
        if (!(t.m_nLeftId == ch.m_nRiddenId && ch.m_bOnBlockChara)) ch.m_bLeftBlockChara = 1;
        MoveToX(ch, t.m_dLeft);
    }
    if (t.HasRight()) {
        if (!(t.m_nRightId == ch.m_nRiddenId && ch.m_bOnBlockChara)) ch.m_bLeftBlockChara = 1;
        MoveToX(ch, t.m_dRight);
    }
}

bool PlayScene::IsSqueezed(const Character& ch, const SavedRect& start) const
{
    if (PassesThrough(ch)) return false;
    const double cur[4][2] = {{ch.m_dX, ch.m_dY}, {ch.m_dRight, ch.m_dY}, {ch.m_dX, ch.m_dBottom - 1},
                              {ch.m_dRight, ch.m_dBottom - 1}};
    const double old[4][2] = {{start.m_dLeft, start.m_dTop}, {start.m_dRight, start.m_dTop},
                              {start.m_dLeft, start.m_dBottom - 1}, {start.m_dRight, start.m_dBottom - 1}};
    for (int32_t i = 0; i < 4; ++i) {
        bool bCovered = false;
        const std::vector<NpcCharacter*>& blocks = CharaList.BlockCharas();
        for (NpcCharacter* p : blocks) {
            if (!IsLiveBlockChara(*p, ch.m_nId)) continue;
            if (Covers(*p, cur[i][0], cur[i][1], cur[i][0], cur[i][1]) ||
                Covers(*p, old[i][0], old[i][1], old[i][0], old[i][1])) {
                bCovered = true;
                break;
            }
        }
        if (!bCovered) return false;
    }
    return true;
}

namespace {

// The copy of the character with its top moved to y overlaps a live block
// character other than the one with nExceptId.
bool OverlapsOtherAt(const PlayScene& scene, const Character& ch, double y, int32_t nExceptId)
{
    GameObject probe;
    probe.CopyFrom(ch);
    probe.m_dY = y;
    probe.m_dBottom = y + ch.m_nHeight - 1.0;
    return scene.OverlapsOtherBlockChara(probe, nExceptId);
}

// Landing on a block character: the fall ends on its top.
void LandOnBlockChara(Character& ch, double y, const NpcCharacter* pRidden)
{
    ch.m_dCmdSpeedY = 0.0;
    if (!ch.m_bOnBlockChara) {
        ch.m_bOnBlockChara = 1;
        if (pRidden) {
            NpcCharacter& ridden = const_cast<NpcCharacter&>(*pRidden);
            if (ch.m_nController == 0) ridden.FireTrigger(TRIGGER_RIDDEN_BY_HERO);
            ridden.FireTrigger(TRIGGER_RIDDEN);
        }
    }
    MoveToY(ch, y);
    ch.m_dSpeedY = 0.0;
    ch.m_nAirSteps = 0;
    ch.m_bJumping = ch.m_bJumpStarted = ch.m_bFalling = ch.m_bImpacted = 0;
    if (ch.m_nController != 0) {
        ch.m_bRiseOver = 0;
    } else if (Hero* pHero = PlayerHero()) {
        pHero->m_bJumpForbidden = 0;
    }
}

// The pass of a flying character that is stopped or destroyed by blocks.
int32_t FlyerBlockCharaPass(PlayScene& scene, Character& ch)
{
    const SavedRect S = RectOf(ch);
    const double x = S.m_dLeft, y = S.m_dTop, R = S.m_dRight, B = S.m_dBottom;
    Targets t;
    bool bTouched = false;
    const std::vector<NpcCharacter*>& blocks = CharaList.BlockCharas();
    for (NpcCharacter* p : blocks) {
        const NpcCharacter& X = *p;
        if (!IsLiveBlockChara(X, ch.m_nId) || !Covers(X, S)) continue;
        bTouched = true;
        double w, h;
        Extents(S, RectOf(X), w, h);
        if (w > h) {
            if (Covers(X, x + 1, y, R - 1, y)) {
                ch.m_bContactU = 1;
                t.Top(X.m_dBottom + 1, X.m_dSpeedY, X.m_nId);
            }
            if (Covers(X, x + 1, B, R - 1, B)) {
                ch.m_bContactD = 1;
                t.Bottom(X.m_dY - ch.m_nHeight, X.m_dSpeedY);
            }
        } else {
            if (Covers(X, x, y + 1, x, B - 1)) {
                ch.m_bContactL = 1;
                t.Left(X.m_dRight + 1, X.m_dSpeedX, X.m_nId);
            }
            if (Covers(X, R, y + 1, R, B - 1)) {
                ch.m_bContactR = 1;
                t.Right(X.m_dX - ch.m_nWidth, X.m_dSpeedX, X.m_nId);
            }
        }
    }
    if (bTouched) ch.FireTrigger(TRIGGER_TOUCHED_BLOCK_CHARA);
    if (ch.m_cBlockMode == 2) return t.HasLeft() || t.HasRight() || t.HasTop() || t.HasBottom() ? 2 : 0;
    if (ch.m_cBlockMode != 1) return 0;
    // A block character that moves away while the flyer moves away too does not
    // hold it on that axis: the flyer is pushed out on the other axis instead.
    if (t.HasLeft()) {
        ch.m_dCmdSpeedX = 0.0;
        if (t.m_dLeftSpeed < 0 && ch.m_dSpeedX >= 0) {
            ch.m_bContactL = 0;
            scene.PushOutOfBlockCharas(ch, 1);
        } else {
            ch.m_bLeftBlockChara = 1;
            MoveToX(ch, t.m_dLeft);
        }
    }
    if (t.HasRight()) {
        ch.m_dCmdSpeedX = 0.0;
        if (t.m_dRightSpeed > 0 && ch.m_dSpeedX <= 0) {
            ch.m_bContactR = 0;
            scene.PushOutOfBlockCharas(ch, 1);
        } else {
            ch.m_bLeftBlockChara = 1;
            MoveToX(ch, t.m_dRight);
        }
    }
    if (t.HasTop()) {
        ch.m_dCmdSpeedY = 0.0;
        if (t.m_dTopSpeed < 0 && ch.m_dSpeedY >= 0) {
            ch.m_bContactU = 0;
            scene.PushOutOfBlockCharas(ch, 0);
        } else {
            MoveToY(ch, t.m_dTop);
        }
    }
    if (t.HasBottom()) {
        ch.m_dCmdSpeedY = 0.0;
        if (t.m_dBottomSpeed > 0 && ch.m_dSpeedY <= 0) {
            ch.m_bContactD = 0;
            scene.PushOutOfBlockCharas(ch, 0);
        } else {
            MoveToY(ch, t.m_dBottom);
        }
    }
    return 0;
}

// The pass of a walking character.
int32_t WalkerBlockCharaPass(PlayScene& scene, Character& ch)
{
    const SavedRect S = RectOf(ch);
    const double x = S.m_dLeft, y = S.m_dTop, R = S.m_dRight, B = S.m_dBottom;
    const int32_t h = ch.m_nHeight;
    const double dRate = CurrentStage.m_dSubSteps > 0.0 ? CurrentStage.m_dSubSteps : 1.0;
    const double dLanding = 2.0 / dRate, dSideTolerance = 0.4 / dRate;
    const SavedRect U = Rect(x, y, R, y + h / 2);
    const SavedRect F = Rect(x + 1, B - h / 3, R - 1, B);
    const SavedRect& P = ch.m_PrevRect;
    const SavedRect H = Rect(P.m_dLeft, y, P.m_dRight, B);
    Targets t;
    bool bTouched = false;
    auto landingCandidate = [&](const NpcCharacter& X) {
        if (X.m_dSpeedY < 0) ch.m_bContactD = 1;
        if (!t.Bottom(X.m_dY - h, X.m_dSpeedY)) return;
        t.m_pRidden = &X;
        ch.m_nRiddenId = X.m_nId;
        SetRiddenRect(ch, X);
    };
    auto trySide = [&](const NpcCharacter& X, bool bLeft) {
        const double dEdge = bLeft ? x : R;
        if (!Covers(X, dEdge, y, dEdge, y + h / 2)) return false;
        if (bLeft) {
            ch.m_bContactL = 1;
            t.Left(X.m_dRight + 1.5, 0.0, X.m_nId);
        } else {
            ch.m_bContactR = 1;
            t.Right(X.m_dX - ch.m_nWidth - 0.5, 0.0, X.m_nId);
        }
        return true;
    };
    const std::vector<NpcCharacter*>& blocks = CharaList.BlockCharas();
    for (NpcCharacter* p : blocks) {
        const NpcCharacter& X = *p;
        if (!IsLiveBlockChara(X, ch.m_nId) || !Covers(X, S)) continue;
        bTouched = true;
        const SavedRect XR = RectOf(X);
        double w1, h1;
        Extents(U, XR, w1, h1);
        if (w1 != 0.0) {
            double w2, h2, w3, h3;
            Extents(P, XR, w2, h2);
            Extents(H, X.m_PrevRect, w3, h3);
            if (ch.m_dSpeedY > dLanding && w3 != 0.0 && P.m_dTop < X.m_PrevRect.m_dTop) {
                landingCandidate(X);
            } else if ((w1 - h1 > dSideTolerance && B > X.m_dBottom) ||
                       (w3 != 0.0 && P.m_dTop > X.m_PrevRect.m_dTop && w2 == 0.0)) {
                if (X.m_dSpeedY > 0) ch.m_bContactU = 1;
                t.Top(X.m_dBottom + 1, X.m_dSpeedY, X.m_nId);
                if (ch.m_bOnBlockChara && ch.m_dSpeedY < 0) ch.m_bContactD = 1;
            } else if (ch.m_dSpeedX < 0) {
                if (!trySide(X, true)) trySide(X, false);
            } else {
                if (!trySide(X, false)) trySide(X, true);
            }
            continue;
        }
        double w, hh;
        Extents(S, XR, w, hh);
        if (hh > w) {
            if (Covers(X, R, y, R, B)) {
                ch.m_bContactR = 1;
                t.Right(X.m_dX - ch.m_nWidth - 0.5, 0.0, X.m_nId);
            }
            if (Covers(X, x, y, x, B)) {
                ch.m_bContactL = 1;
                t.Left(X.m_dRight + 1.5, 0.0, X.m_nId);
            }
        } else if (Covers(X, F)) {
            landingCandidate(X);
        }
    }

    const NpcCharacter* pFirstOverU = nullptr;
    for (NpcCharacter* p : blocks)
        if (IsLiveBlockChara(*p, ch.m_nId) && Covers(*p, U)) {
            pFirstOverU = p;
            break;
        }
    bool bLanded = false;
    const bool bPinched = t.HasLeft() && t.HasRight();
    bool bSides = true;
    if (t.HasTop() && !t.HasBottom()) {
        const bool bFits = t.m_dTopSpeed >= 0 ||
                           (!CornersInBlockAt(ch, t.m_dTop) && !OverlapsOtherAt(scene, ch, t.m_dTop, t.m_nTopId));
        if (bFits) {
            ch.m_dCmdSpeedY = 0.0;
            ch.m_bJumping = ch.m_bJumpStarted = ch.m_bRiseOver = 1;
            ch.m_dSpeedY = t.m_dTopSpeed;
            MoveToY(ch, t.m_dTop);
            scene.CheckGroundAndCeiling(ch);
        }
    } else if (bPinched && !t.HasBottom()) {
        // Pinched from both sides with nothing below: pushed down under the one
        // over its upper half.
        if (pFirstOverU) PushBelow(ch, *pFirstOverU);
        ch.m_bContactL = ch.m_bContactR = 0;
        bSides = false;
    } else if (t.HasBottom() && !bPinched) {
        if (t.m_dBottomSpeed > 0 && CornersInBlockAt(ch, t.m_dBottom)) {
            ch.m_bOnBlockChara = 0;
        } else {
            LandOnBlockChara(ch, t.m_dBottom, t.m_pRidden);
            bLanded = true;
        }
    }
    if (bSides) {
        if (t.HasLeft()) ApplySide(ch, t.m_dLeft, t.m_nLeftId);
        if (t.HasRight()) ApplySide(ch, t.m_dRight, t.m_nRightId);
        if (bPinched && !t.HasBottom()) {
            MoveToX(ch, S.m_dLeft);
            if (pFirstOverU) {
                if (pFirstOverU->m_dSpeedY > 0) ch.m_bContactU = 1;
                PushBelow(ch, *pFirstOverU);
                ch.m_bContactL = ch.m_bContactR = 0;
            }
        }
    }
    if (bTouched || ch.m_bOnBlockChara) ch.FireTrigger(TRIGGER_TOUCHED_BLOCK_CHARA);
    if (ch.m_bOnBlockChara) ch.FireTrigger(TRIGGER_ON_BLOCK_CHARA);

    // Crushed between block characters, or between one and a wall.
    if ((ch.m_bContactL && ch.m_bContactR) || (ch.m_bContactU && ch.m_bContactD) || scene.IsSqueezed(ch, S)) return 2;

    NudgeOut(ch, ch.m_bContactL, -NUDGE, 0.0);
    NudgeOut(ch, ch.m_bContactR, NUDGE, 0.0);
    NudgeOut(ch, ch.m_bContactU, 0.0, -NUDGE);
    NudgeOut(ch, ch.m_bContactD, 0.0, NUDGE);

    if (ch.m_bOnBlockChara && !bLanded) {
        if (ch.m_dImpactY < 0 || (!scene.StandsOnRiddenChara(ch) && !scene.StandsOnBlockChara(ch))) {
            ch.LeaveBlockChara(1);
        } else if (const NpcCharacter* pRidden = CharaList.FindById(ch.m_nRiddenId)) {
            ch.m_nAirSteps = 0;
            ch.m_bImpacted = 0;
            SetRiddenRect(ch, *pRidden);
        }
    }
    return 0;
}

}  // namespace

int32_t PlayScene::BlockCharaPass(Character& ch)
{
    if (PassesThrough(ch)) return 0;
    return ch.m_bFlying ? FlyerBlockCharaPass(*this, ch) : WalkerBlockCharaPass(*this, ch);
}




