#pragma once

// What screen readers are told beyond what the controls say of themselves.
namespace accessibility {

// The main window, the picture window and the stepper window are plain
// top-level widgets, which Qt announces as fillers; this makes them frames
// named by their captions, as windows are, and the picture an image
// standing straight in its frame, without the scroll area around it.
void AnnounceWindowsAsFrames();

} // namespace accessibility
