object frmConn: TfrmConn
  Left = 245
  Top = 108
  BorderStyle = bsDialog
  Caption = 'Connection'
  ClientHeight = 100
  ClientWidth = 260
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnClose = FormClose
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 24
    Top = 24
    Caption = 'Connection ......'
  end
  object BitBtn1: TBitBtn
    Left = 92
    Top = 60
    Width = 75
    Height = 25
    Kind = bkCancel
    TabOrder = 0
    OnClick = BitBtn1Click
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 100
    OnTimer = Timer1Timer
  end
end
