// The metafile as a recorder: the device's chain, shared actions, copy on write, moving and
// scaling, and the nested-metafile action.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "metafilefixture.h"
#include "output/gdimetafile.h"
#include "output/metaattributeactions.h"
#include "output/metadrawactions.h"
#include "output/metametafileaction.h"
#include "output/metatextactions.h"

namespace {

using mtftest::RecordDevice;

// Records, edits and replays metafiles and looks at the actions they hold. A device knows only the
// newest metafile that records it; the older ones hang behind it in a linked chain, and one
// recorded action is shared by the whole chain through its reference count. Copies and assignments
// share actions in the same way, until a move or scale gives the changed metafile its own. The
// later tests play a picture into a given area while a second metafile records the device, which
// makes the calls of the playback visible.
class GDIMetaFileTest : public mtftest::MetaFileTest {};

// The cast is unchecked, so the caller must know that action n is a line.
const MetaLineAction& LineAt(const GDIMetaFile& rMtf, uint32_t n) {
  return static_cast<const MetaLineAction&>(*rMtf.GetAction(n));
}

TEST_F(GDIMetaFileTest, ChainOfThreeSharesEveryActionAndUnlinksFromAnyPlace) {
  RecordDevice aDev;
  GDIMetaFile aOld, aMiddle, aNew;
  // Each Record() puts its metafile at the head, so the chain runs from aNew over aMiddle to aOld.
  aOld.Record(aDev);
  aMiddle.Record(aDev);
  aNew.Record(aDev);
  ASSERT_EQ(aDev.GetRecordingMetaFile(), &aNew);
  EXPECT_EQ(aNew.GetNextLinked(), &aMiddle);
  EXPECT_EQ(aMiddle.GetPrevLinked(), &aNew);

  // The call names the head alone, and the action still has to reach the other two through the
  // links.
  EXPECT_TRUE(
      RecordMetaAction<MetaLineAction>(aDev.GetRecordingMetaFile(), Point(1, 2), Point(3, 4)));
  for (const GDIMetaFile* p : {&aOld, &aMiddle, &aNew}) ASSERT_EQ(p->GetActionCount(), 1u);
  EXPECT_EQ(aOld.GetAction(0), aNew.GetAction(0));
  // One object in three metafiles, each holding one reference.
  EXPECT_EQ(aOld.GetAction(0)->GetRefCount(), 3u);

  // Out of the middle: the outer two keep each other.
  aMiddle.Stop();
  EXPECT_EQ(aNew.GetNextLinked(), &aOld);
  EXPECT_EQ(aOld.GetPrevLinked(), &aNew);
  EXPECT_EQ(aMiddle.GetNextLinked(), nullptr);
  EXPECT_EQ(aMiddle.GetPrevLinked(), nullptr);
  // Only the two metafiles still linked receive this action: aMiddle stays at one action, and the
  // new one has two references.
  RecordMetaAction<MetaPushAction>(aDev.GetRecordingMetaFile());
  EXPECT_EQ(aMiddle.GetActionCount(), 1u);
  EXPECT_EQ(aOld.GetActionCount(), 2u);
  EXPECT_EQ(aOld.GetAction(1)->GetRefCount(), 2u);

  // The head goes: the older one records the device again.
  aNew.Stop();
  EXPECT_EQ(aDev.GetRecordingMetaFile(), &aOld);
  EXPECT_EQ(aOld.GetPrevLinked(), nullptr);
  aOld.Stop();
  EXPECT_EQ(aDev.GetRecordingMetaFile(), nullptr);
  // With nothing recording the head is null. The call then reports false, so code that records
  // needs no check of its own.
  EXPECT_FALSE(RecordMetaAction<MetaPushAction>(aDev.GetRecordingMetaFile()));
}

TEST_F(GDIMetaFileTest, PauseUnlinksAndDestructionLeavesNoDanglingHead) {
  RecordDevice aDev;
  GDIMetaFile aOld;
  aOld.Record(aDev);
  {
    // The inner scope destroys aNew while it is linked at the head, so its destructor has to take
    // it out of the chain.
    GDIMetaFile aNew;
    aNew.Record(aDev);
    aNew.Pause();
    EXPECT_EQ(aDev.GetRecordingMetaFile(), &aOld);
    // Continuing links the metafile in at the head again, in front of aOld.
    aNew.Continue();
    EXPECT_EQ(aDev.GetRecordingMetaFile(), &aNew);
  }
  EXPECT_EQ(aDev.GetRecordingMetaFile(), &aOld);
  // A link left here would point to the destroyed aNew.
  EXPECT_EQ(aOld.GetPrevLinked(), nullptr);
  // A metafile that is not linked cannot take the device from the head.
  GDIMetaFile aIdle;
  aIdle.Link(false, aDev);
  EXPECT_EQ(aDev.GetRecordingMetaFile(), &aOld);
}

std::vector<MetaActionType> Kinds(const GDIMetaFile& rMtf) {
  std::vector<MetaActionType> a;
  for (uint32_t i = 0; i < rMtf.GetActionCount(); ++i) a.push_back(rMtf.GetAction(i)->GetType());
  return a;
}

TEST_F(GDIMetaFileTest, RecordDeviceStatePutsTheAttributesFirst) {
  RecordDevice aDev;
  GDIMetaFile aMtf;
  // A metafile that was never given a device has no state to read: the call fails and adds
  // nothing.
  EXPECT_FALSE(aMtf.RecordDeviceState());
  EXPECT_EQ(aMtf.GetActionCount(), 0u);

  // Set before recording starts, so no action comes from this call. The raster op found below can
  // only have been read from the device.
  aDev.SetRasterOp(ROP_XOR);
  aMtf.Record(aDev);
  aMtf.Pause();
  ASSERT_TRUE(aMtf.RecordDeviceState());
  const std::vector<MetaActionType> aExpected = {
      META_PEN_ACTION,     META_FONT_ACTION,     META_BACKGROUNDBRUSH_ACTION, META_FILLBRUSH_ACTION,
      META_MAPMODE_ACTION, META_RASTEROP_ACTION, META_CLIPREGION_ACTION};
  EXPECT_EQ(Kinds(aMtf), aExpected);
  // Paused before, paused after.
  EXPECT_EQ(aDev.GetRecordingMetaFile(), nullptr);
  EXPECT_EQ(static_cast<const MetaRasterOpAction&>(*aMtf.GetAction(5)).nRasterOp, ROP_XOR);
  // The device has no clip region, and the action says so through its flag, so that playing it
  // switches clipping off.
  EXPECT_EQ(static_cast<const MetaClipRegionAction&>(*aMtf.GetAction(6)).bSetRegion, 0);
}

TEST_F(GDIMetaFileTest, RecordedAttributesPlayBackToTheSameState) {
  RecordDevice aDev;
  GDIMetaFile aMtf;
  aMtf.Record(aDev);
  const Pen aPen(Color(COL_BLUE), 2, PEN_DASH);
  aDev.SetPen(aPen);
  // The raster op and the three clip calls lie between Push() and Pop(), so a full playback must
  // undo them. The pen before and the map mode after the pair must stay.
  aDev.Push();
  aDev.SetRasterOp(ROP_INVERT);
  aDev.SetClipRegion(Region(Rectangle(1, 2, 30, 40)));
  aDev.IntersectClipRect(Rectangle(5, 5, 20, 20));
  aDev.MoveClipRegion(2, 3);
  aDev.Pop();
  aDev.SetMapMode(MapMode(MAP_MM));
  aMtf.Stop();
  const std::vector<MetaActionType> aExpected = {META_PEN_ACTION,
                                                 META_PUSH_ACTION,
                                                 META_RASTEROP_ACTION,
                                                 META_CLIPREGION_ACTION,
                                                 META_INTERSECTCLIPRECT_ACTION,
                                                 META_MOVECLIPREGION_ACTION,
                                                 META_POP_ACTION,
                                                 META_MAPMODE_ACTION};
  EXPECT_EQ(Kinds(aMtf), aExpected);

  RecordDevice aOther;
  aMtf.Play(aOther);
  EXPECT_EQ(aOther.GetPen(), aPen);
  EXPECT_EQ(aOther.GetRasterOp(), ROP_OVERPAINT);
  EXPECT_FALSE(aOther.IsClipActive());
  EXPECT_EQ(aOther.GetMapMode(), MapMode(MAP_MM));
  // Only the first two: inside the pushed state.
  RecordDevice aPart;
  // Playing stops in front of the action at index 6, which is the Pop, so the device is left with
  // the pushed settings.
  aMtf.Play(aPart, 6);
  EXPECT_EQ(aPart.GetRasterOp(), ROP_INVERT);
  // The intersection leaves (5, 5, 20, 20), and moving that by (2, 3) gives this rectangle.
  EXPECT_EQ(aPart.GetClipRegion().GetBoundRect(), Rectangle(7, 8, 22, 23));
}

TEST_F(GDIMetaFileTest, MoveAndScaleChangeOnlyTheirOwnCopy) {
  GDIMetaFile aMtf;
  aMtf.AddAction(new MetaLineAction(Point(10, 20), Point(50000, -50000)));
  // The bottom edge is the RECT_EMPTY marker and no coordinate, so neither moving nor scaling may
  // do arithmetic on it.
  aMtf.AddAction(new MetaRectAction(Rectangle(0, 0, 9, RECT_EMPTY), 4, 6));
  const GDIMetaFile aCopy(aMtf);
  ASSERT_EQ(aCopy.GetAction(0), aMtf.GetAction(0));

  // Both metafiles hold the same actions at this point, so Move() has to copy each one before
  // changing it.
  aMtf.Move(5, -5);
  EXPECT_NE(aCopy.GetAction(0), aMtf.GetAction(0));
  EXPECT_EQ(LineAt(aMtf, 0).aStartPoint, Point(15, 15));
  EXPECT_EQ(LineAt(aCopy, 0).aStartPoint, Point(10, 20));
  // aMtf gave up its reference when it took its own copy, which leaves aCopy as the only holder.
  EXPECT_EQ(aCopy.GetAction(0)->GetRefCount(), 1u);

  // Products past 32 bits are exact; the quotient truncates toward zero.
  aMtf.Scale(Fraction(60000, 40000), Fraction(1, 3));
  // After the move the end point is (50005, -50005). 50005 * 60000 is 3000300000, more than a
  // signed 32-bit number holds; divided by 40000 it is 75007.5, cut to 75007. -50005 / 3 is
  // -16668.33, cut to -16668.
  EXPECT_EQ(LineAt(aMtf, 0).aEndPoint, Point(75007, -16668));
  EXPECT_EQ(LineAt(aMtf, 0).aStartPoint, Point(22, 5));
  const auto& rRect = static_cast<const MetaRectAction&>(*aMtf.GetAction(1));
  // Moved to left 5, top -5 and right 14, then scaled: 7.5 is cut to 7, -1.67 to -1, and 14
  // becomes 21.
  EXPECT_EQ(rRect.aRect, Rectangle(7, -1, 21, RECT_EMPTY));  // stays empty
  // The corner radii follow the factor of their own axis: 4 * 3 / 2 = 6 and 6 / 3 = 2.
  EXPECT_EQ(rRect.nHorzRound, 6u);
  EXPECT_EQ(rRect.nVertRound, 2u);
  EXPECT_EQ(LineAt(aCopy, 0).aEndPoint, Point(50000, -50000));
  // A scale with no value leaves the picture alone.
  aMtf.Scale(Fraction(1, 0), Fraction(1, 1));
  EXPECT_EQ(LineAt(aMtf, 0).aStartPoint, Point(22, 5));
}

// Each action kind keeps its extents in different fields. The factors 2 and 1/2 differ, so a field
// scaled along the wrong axis shows up.
TEST_F(GDIMetaFileTest, ScaleReachesEveryStoredExtent) {
  GDIMetaFile aMtf;
  // Three positions are enough for four characters, one fewer than the text drawn.
  const int32_t aPos[] = {10, 20, 30};
  aMtf.AddAction(new MetaTextArrayAction(Point(2, 2), "abcd", aPos, 0, 4));
  aMtf.AddAction(new MetaStretchTextAction(Point(4, 4), 100, "x", 0, 1));
  aMtf.AddAction(new MetaPenAction(Pen(Color(COL_RED), 3)));
  aMtf.AddAction(new MetaFontAction(Font("Sans", Size(10, 20))));
  aMtf.AddAction(
      new MetaMapModeAction(MapMode(MAP_MM, Point(4, 8), Fraction(1, 1), Fraction(1, 1))));
  aMtf.AddAction(new MetaMoveClipRegionAction(6, 6));
  aMtf.AddAction(new MetaClipRegionAction(Region(Rectangle(2, 2, 4, 4))));
  aMtf.Scale(Fraction(2, 1), Fraction(1, 2));

  const auto& rArray = static_cast<const MetaTextArrayAction&>(*aMtf.GetAction(0));
  EXPECT_EQ(rArray.aPoint, Point(4, 1));
  ASSERT_EQ(rArray.GetPositionCount(), 3u);
  // Positions are horizontal distances and take the horizontal factor: 30 becomes 60.
  EXPECT_EQ(rArray.pPositions[2], 60);
  EXPECT_EQ(static_cast<const MetaStretchTextAction&>(*aMtf.GetAction(1)).nWidth, 200u);
  // A pen has a single width, and it follows the horizontal factor: 3 becomes 6.
  EXPECT_EQ(static_cast<const MetaPenAction&>(*aMtf.GetAction(2)).aPen.GetWidth(), 6);
  EXPECT_EQ(static_cast<const MetaFontAction&>(*aMtf.GetAction(3)).aFont.GetSize(), Size(20, 10));
  EXPECT_EQ(static_cast<const MetaMapModeAction&>(*aMtf.GetAction(4)).aMapMode.GetOrigin(),
            Point(8, 4));
  const auto& rMove = static_cast<const MetaMoveClipRegionAction&>(*aMtf.GetAction(5));
  EXPECT_EQ(rMove.nDX, 12);
  EXPECT_EQ(rMove.nDY, 3);
  EXPECT_EQ(static_cast<const MetaClipRegionAction&>(*aMtf.GetAction(6)).aRegion.GetBoundRect(),
            Rectangle(4, 1, 8, 2));
}

TEST_F(GDIMetaFileTest, TextArrayKeepsNoMorePositionsThanTheTextHas) {
  const int32_t aPos[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Asked for 10 characters from index 3, but only the five of "defgh" are there. The number kept
  // is the smaller of length minus one, here 9, and the characters left, here 5.
  const MetaTextArrayAction aShort(Point(), "abcdefgh", aPos, 3, 10);
  EXPECT_EQ(aShort.GetPositionCount(), 5u);
  const MetaTextArrayAction aOne(Point(), "abc", aPos, 0, 1);
  // A single character needs no position after it, so no array is allocated.
  EXPECT_EQ(aOne.pPositions, nullptr);
  const MetaTextArrayAction aWhole(Point(), "abcdef", aPos, 2, 0xFFFF);
  // The length 0xFFFF is replaced by the length of the whole text, 6, although the start is index
  // 2. The positions are still limited to the four characters left.
  EXPECT_EQ(aWhole.nLen, 6);
  EXPECT_EQ(aWhole.GetPositionCount(), 4u);
}

TEST_F(GDIMetaFileTest, CopiedNestedActionSharesTheNestedActions) {
  GDIMetaFile aInner;
  aInner.AddAction(new MetaLineAction(Point(), Point(1, 1)));
  GDIMetaFile aMtf;
  aMtf.AddAction(new MetaMetaFileAction(aInner, Point(3, 4), Size(10, 10)));
  // CopyAction() hands its caller a reference. Actions are counted, so the deleter releases the
  // copy and does not delete it.
  std::unique_ptr<MetaAction, void (*)(MetaAction*)> pCopy(aMtf.CopyAction(0),
                                                           [](MetaAction* p) { p->Release(); });
  ASSERT_NE(pCopy.get(), aMtf.GetAction(0));
  const auto& rCopy = static_cast<const MetaMetaFileAction&>(*pCopy);
  const auto& rOrig = static_cast<const MetaMetaFileAction&>(*aMtf.GetAction(0));
  ASSERT_NE(rCopy.pMtf, rOrig.pMtf);
  EXPECT_EQ(rCopy.pMtf->GetAction(0), aInner.GetAction(0));
  // The line is held by aInner, by the metafile inside the original action and by the one inside
  // the copy.
  EXPECT_EQ(aInner.GetAction(0)->GetRefCount(), 3u);
  EXPECT_EQ(rCopy.aPoint, Point(3, 4));

  aMtf.Move(1, 1);
  EXPECT_EQ(static_cast<const MetaMetaFileAction&>(*aMtf.GetAction(0)).aPoint, Point(4, 5));
  // Moving the outer picture does not copy the inner actions.
  EXPECT_EQ(aInner.GetAction(0)->GetRefCount(), 3u);
}

TEST_F(GDIMetaFileTest, AssignmentSharesAndKeepsTheRecording) {
  RecordDevice aDev;
  GDIMetaFile aSource;
  aSource.AddAction(new MetaPushAction);
  aSource.SetPrefSize(Size(7, 8));
  GDIMetaFile aTarget;
  aTarget.Record(aDev);
  // The target is recording while it is assigned to: it takes over the actions and the preferred
  // size but keeps its own place in the device's chain.
  aTarget = aSource;
  EXPECT_TRUE(aTarget.IsRecording());
  EXPECT_EQ(aDev.GetRecordingMetaFile(), &aTarget);
  EXPECT_EQ(aTarget.GetPrefSize(), Size(7, 8));
  EXPECT_EQ(aTarget.GetAction(0), aSource.GetAction(0));
  aTarget.Clear();
  EXPECT_EQ(aTarget.GetActionCount(), 0u);
  EXPECT_EQ(aTarget.GetPrefSize(), Size(7, 8));
  // The source had shared this action with the target, and clearing the target gave that reference
  // back.
  EXPECT_EQ(aSource.GetAction(0)->GetRefCount(), 1u);
}

TEST_F(GDIMetaFileTest, NestedActionWithoutAreaPlaysAsRecorded) {
  RecordDevice aDev;
  GDIMetaFile aInner;
  aInner.AddAction(new MetaRasterOpAction(ROP_XOR));
  // A height of 0 leaves no area to fit the picture into.
  MetaMetaFileAction aFlat(aInner, Point(100, 100), Size(100, 0));
  aFlat.Execute(aDev);
  // The raster op is still set afterwards and the map mode is untouched, so the inner actions ran
  // directly, without the push, scaling and pop of a fitted playback.
  EXPECT_EQ(aDev.GetRasterOp(), ROP_XOR);
  EXPECT_EQ(aDev.GetMapMode(), MapMode());
}

TEST_F(GDIMetaFileTest, ClipRegionActionFlagDecides) {
  RecordDevice aDev;
  MetaClipRegionAction aSet(Region(Rectangle(1, 1, 5, 5)));
  aSet.Execute(aDev);
  EXPECT_TRUE(aDev.IsClipActive());
  MetaClipRegionAction aOff(Region(Rectangle(1, 1, 5, 5)));
  // The action still carries a region, but with the flag at 0 it is ignored and clipping is
  // switched off.
  aOff.bSetRegion = 0;
  aOff.Execute(aDev);
  EXPECT_FALSE(aDev.IsClipActive());
}

TEST_F(GDIMetaFileTest, MapModeActionKeepsTheClipOnItsPixels) {
  RecordDevice aDev;
  aDev.SetClipRegion(Region(Rectangle(10, 20, 29, 39)));
  MetaMapModeAction aAction(MapMode(MAP_PIXEL, Point(5, 5), Fraction(2, 1), Fraction(2, 1)));
  aAction.Execute(aDev);
  // The clip region is read in the new logical units, so it has to go through the new map mode to
  // be compared in pixels.
  EXPECT_EQ(aDev.LogicToPixel(aDev.GetClipRegion().GetBoundRect()).TopLeft(), Point(10, 20));
}

}  // namespace

namespace {

// Plays pictures into an area of the device and reads the scale that was used from the recorded
// map mode action.
class GDIMetaFilePlayTest : public mtftest::MetaFileTest {};

// Returns the first recorded map mode. The reference points into the action, so the metafile must
// keep that action while the result is in use.
const MapMode& RecordedMapMode(const GDIMetaFile& rMtf) {
  for (uint32_t i = 0; i < rMtf.GetActionCount(); ++i)
    if (rMtf.GetAction(i)->GetType() == META_MAPMODE_ACTION)
      return static_cast<const MetaMapModeAction&>(*rMtf.GetAction(i)).aMapMode;
  // Static, because the function returns a reference that must outlive the call.
  static const MapMode aNone(MAP_RELATIVE);
  return aNone;
}

TEST_F(GDIMetaFilePlayTest, ScaledPlayFitsThePictureAndRestoresTheDevice) {
  mtftest::RecordDevice aDev;
  GDIMetaFile aPicture;
  aPicture.SetPrefSize(Size(100, 100));
  aPicture.AddAction(new MetaRasterOpAction(ROP_XOR));
  GDIMetaFile aRecorder;
  aRecorder.Record(aDev);
  aPicture.Play(aDev, Point(10, 20), Size(200, 50));
  aRecorder.Stop();

  EXPECT_EQ(aDev.GetRasterOp(), ROP_OVERPAINT);
  EXPECT_EQ(aDev.GetMapMode(), MapMode());
  // At least the push, the map mode, the picture's one action and the pop.
  ASSERT_GE(aRecorder.GetActionCount(), 4u);
  EXPECT_EQ(aRecorder.GetAction(0)->GetType(), META_PUSH_ACTION);
  EXPECT_EQ(aRecorder.GetAction(aRecorder.GetActionCount() - 1)->GetType(), META_POP_ACTION);
  const MapMode& rPlayed = RecordedMapMode(aRecorder);
  // The scale is the target size over the preferred size: 200 / 100 across and 50 / 100 down.
  EXPECT_EQ(rPlayed.GetScaleX(), Fraction(2, 1));
  EXPECT_EQ(rPlayed.GetScaleY(), Fraction(1, 2));

  // Nothing is drawn into a target without pixels.
  GDIMetaFile aNothing;
  aNothing.Record(aDev);
  // A width of 0 is enough to stop the playback before the first push, so the recorder stays
  // empty.
  aPicture.Play(aDev, Point(), Size(0, 40));
  EXPECT_EQ(aNothing.GetActionCount(), 0u);
}

TEST_F(GDIMetaFilePlayTest, PictureWithoutPreferredSizeKeepsItsOwnScale) {
  mtftest::RecordDevice aDev;
  GDIMetaFile aPicture;
  // A preferred size of 0 cannot be divided by, so the target of 30 x 40 has no influence on the
  // scale.
  aPicture.SetPrefSize(Size(0, 0));
  aPicture.AddAction(new MetaPushAction);
  aPicture.AddAction(new MetaPopAction);
  GDIMetaFile aRecorder;
  aRecorder.Record(aDev);
  aPicture.Play(aDev, Point(5, 5), Size(30, 40));
  aRecorder.Stop();
  const MapMode& rPlayed = RecordedMapMode(aRecorder);
  EXPECT_EQ(rPlayed.GetScaleX(), Fraction(1, 1));
  EXPECT_EQ(rPlayed.GetScaleY(), Fraction(1, 1));
}

}  // namespace
