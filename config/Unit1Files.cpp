#include "config/Unit1.h"

// Placeholder bodies; the files are built here.
void TForm1::FormShow(TObject*) {}
void TForm1::Open1Click(TObject*) {}
void TForm1::Save1Click(TObject*) {}
void TForm1::SaveAs1Click(TObject*) {}
void TForm1::btnRFOpenClick(TObject*) {}
void TForm1::btnRFSaveClick(TObject*) {}
