object fmCapcode: TfmCapcode
  Left = 245
  Top = 108
  BorderStyle = bsDialog
  Caption = 'Initial Capcode'
  ClientHeight = 246
  ClientWidth = 330
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 330
    Height = 246
    Align = alClient
    TabOrder = 0
    OnMouseMove = Panel1MouseMove
    object edtNull: TEdit
      Left = 4
      Top = 4
      Width = 1
      Height = 1
      BorderStyle = bsNone
      TabOrder = 0
    end
    object GroupBox1: TGroupBox
      Left = 12
      Top = 10
      Width = 306
      Height = 88
      Caption = 'Initial Capcode ( 0 ~ 99 )'
      TabOrder = 1
      object lblStartCap1: TLabel
        Left = 14
        Top = 28
        Width = 80
        Height = 13
        Caption = 'Start Capcode'
      end
      object edtStartCap1: TEdit
        Left = 108
        Top = 24
        Width = 100
        Height = 21
        Text = '1234560'
        TabOrder = 0
        OnEnter = edtStartCap1Enter
        OnExit = edtStartCap1Exit
        OnKeyPress = edtStartCap1KeyPress
      end
      object lblCapStep1: TLabel
        Left = 14
        Top = 58
        Width = 80
        Height = 13
        Caption = 'Capcode Step'
      end
      object cboCapStep1: TComboBox
        Left = 108
        Top = 54
        Width = 60
        Height = 21
        Style = csDropDownList
        ItemHeight = 13
        Items.Strings = (
          '1'
          '2'
          '3'
          '4'
          '5'
          '6'
          '7'
          '8')
        ItemIndex = 0
        TabOrder = 1
      end
      object btnOK1: TButton
        Left = 222
        Top = 39
        Width = 70
        Height = 25
        Caption = 'OK'
        TabOrder = 2
        OnClick = btnOK1Click
      end
    end
    object GroupBox2: TGroupBox
      Left = 12
      Top = 108
      Width = 306
      Height = 88
      Caption = 'Initial Capcode ( 100 ~ 900 )'
      TabOrder = 2
      object lblStartCap2: TLabel
        Left = 14
        Top = 28
        Width = 80
        Height = 13
        Caption = 'Start Capcode'
      end
      object edtStartCap2: TEdit
        Left = 108
        Top = 24
        Width = 100
        Height = 21
        Text = '0000100'
        TabOrder = 0
        OnEnter = edtStartCap1Enter
        OnExit = edtStartCap2Exit
        OnKeyPress = edtStartCap1KeyPress
      end
      object lblCapStep2: TLabel
        Left = 14
        Top = 58
        Width = 80
        Height = 13
        Caption = 'Capcode Step'
      end
      object cboCapStep2: TComboBox
        Left = 108
        Top = 54
        Width = 60
        Height = 21
        Style = csDropDownList
        ItemHeight = 13
        Items.Strings = (
          '1'
          '2'
          '3'
          '4'
          '5'
          '6'
          '7'
          '8')
        ItemIndex = 0
        TabOrder = 1
      end
      object btnOK2: TButton
        Left = 222
        Top = 39
        Width = 70
        Height = 25
        Caption = 'OK'
        TabOrder = 2
        OnClick = btnOK2Click
      end
    end
    object btnExit: TButton
      Left = 243
      Top = 208
      Width = 75
      Height = 25
      Caption = 'Exit'
      TabOrder = 3
      OnClick = btnExitClick
    end
  end
end
