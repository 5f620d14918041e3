object Config_PwdDlg: TConfig_PwdDlg
  Left = 245
  Top = 108
  ActiveControl = edtPwd
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Password Dialog'
  ClientHeight = 96
  ClientWidth = 233
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 8
    Top = 9
    Caption = 'Enter password:'
  end
  object edtPwd: TEdit
    Left = 8
    Top = 27
    Width = 217
    Height = 21
    CharCase = ecUpperCase
    PasswordChar = '*'
    TabOrder = 0
  end
  object btnOK: TButton
    Left = 62
    Top = 59
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    TabOrder = 1
    OnClick = btnOKClick
  end
  object btnCancel: TButton
    Left = 150
    Top = 59
    Width = 75
    Height = 25
    Caption = 'Cancel'
    Cancel = True
    ModalResult = 2
    TabOrder = 2
  end
end
