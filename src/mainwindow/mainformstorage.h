#pragma once

namespace dayvex {

class FormStorage;
class TfrmMain;

// The stored settings of the main window, section "Main Form": placement, the layout of barMain
// and the 45 stored properties, with the ranges that keep a damaged file from making the
// window unusable. The storage belongs to the window.
FormStorage *createMainFormStorage(TfrmMain &window);

} // namespace dayvex
