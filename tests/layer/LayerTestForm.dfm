object LayerTestForm: TLayerTestForm
  Left = 10
  Top = 20
  Width = 400
  Height = 300
  Caption = 'Layer '#33258#35330' form'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu1
  ActiveControl = Edit1
  OldCreateOrder = False
  Position = poScreenCenter
  OnCreate = FormCreate
  OnShortCut = FormShortCut
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 392
    Height = 120
    Align = alTop
    BevelOuter = bvLowered
    TabOrder = 0
    object Label1: TLabel
      Left = 8
      Top = 90
      Caption = 'S/N'#65306
      Font.Style = [fsBold]
      OnMouseEnter = Label1MouseEnter
      OnMouseLeave = Label1MouseLeave
    end
    object Edit1: TEdit
      Tag = 3
      Left = 8
      Top = 8
      Width = 100
      Height = 21
      MaxLength = 14
      Text = 'it''s'
      OnKeyPress = Edit1KeyPress
      OnExit = Edit1Exit
    end
    object Combo1: TComboBox
      Left = 120
      Top = 8
      Width = 100
      Height = 21
      Style = csDropDownList
      ItemIndex = 1
      Items.Strings = (
        'COM 1'
        'COM 2'
        #33258#35330)
      OnClick = Combo1Click
      OnChange = Combo1Change
    end
    object Probe2: TLoadProbe
      Mark = 2
    end
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 254
    Width = 392
    Height = 19
    Panels = <
      item
        Style = psOwnerDraw
        Width = 150
      end
      item
        Text = ' Ready.....'
        Width = 50
      end>
    SizeGrip = False
    OnDrawPanel = StatusBar1DrawPanel
  end
  object PB1: TProgressBar
    Left = 200
    Top = 200
    Width = 100
    Height = 16
    Smooth = True
    Visible = False
  end
  object Probe1: TLoadProbe
    Mark = 1
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'File'
      object Open1: TMenuItem
        Caption = 'Open'
        ShortCut = 16463
        OnClick = Open1Click
      end
      object Read1: TMenuItem
        Caption = 'Read'
        ShortCut = 'F3'
        Enabled = False
        OnClick = Read1Click
      end
    end
  end
end
