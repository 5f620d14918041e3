object Form1: TForm1
  Left = 192
  Top = 114
  Width = 893
  Height = 682
  Caption = 'MQ860EN V1.4.3'
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu1
  OldCreateOrder = False
  Position = poScreenCenter
  OnCreate = FormCreate
  OnMouseMove = FormMouseMove
  OnResize = FormResize
  OnShortCut = FormShortCut
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 4
    Top = 4
    Width = 877
    Height = 609
    BevelOuter = bvRaised
    TabOrder = 0
    object gropuSerialNo: TGroupBox
      Left = 6
      Top = 4
      Width = 196
      Height = 54
      Caption = 'Serial No.'
      TabOrder = 0
      object lblSerialNo: TTBKLabel
        Left = 8
        Top = 24
        Width = 40
        Height = 17
        Caption = 'S/N'#65306
        Font.Color = clWindowText
        Font.Height = -15
        Font.Name = 'Arial'
        ParentFont = False
      end
      object edtSerialNo: TEdit
        Left = 44
        Top = 22
        Width = 142
        Height = 21
        MaxLength = 14
        TabOrder = 0
        OnEnter = edtSerialNoEnter
        OnKeyDown = edtSerialNoKeyDown
      end
    end
    object GroupBox11: TGroupBox
      Left = 208
      Top = 4
      Width = 663
      Height = 54
      Caption = ''
      TabOrder = 1
      OnMouseMove = GroupBox11MouseMove
      object grpFreq: TGroupBox
        Left = 8
        Top = 8
        Width = 190
        Height = 42
        Caption = 'Range Of Frequency'
        TabOrder = 0
        object edtFreqRange: TEdit
          Left = 8
          Top = 15
          Width = 174
          Height = 21
          ReadOnly = True
          TabOrder = 0
        end
        object cboFreq: TComboBox
          Left = 8
          Top = 15
          Width = 174
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '135 MHz - 174 MHz'
            '430 MHz - 439 MHz'
            '440 MHz - 470 MHz')
          ItemIndex = 0
          TabOrder = 1
          OnClick = cboFreqClick
        end
      end
      object grpComPort: TGroupBox
        Left = 204
        Top = 8
        Width = 96
        Height = 42
        Caption = 'COM Port'
        TabOrder = 1
        object cboComPort: TComboBox
          Left = 8
          Top = 15
          Width = 80
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          DropDownCount = 16
          Items.Strings = (
            'COM 1'
            'COM 2'
            'COM 3'
            'COM 4'
            'COM 5'
            'COM 6'
            'COM 7'
            'COM 8'
            'COM 9'
            'COM 10'
            'COM 11'
            'COM 12'
            'COM 13'
            'COM 14'
            'COM 15'
            'COM 16')
          ItemIndex = 0
          TabOrder = 0
          OnClick = cboComPortClick
        end
      end
      object btnLink: TButton
        Left = 310
        Top = 18
        Width = 75
        Height = 25
        Caption = 'Link'
        TabOrder = 2
        OnClick = btnLinkClick
      end
      object btReset: TButton
        Left = 391
        Top = 18
        Width = 75
        Height = 25
        Caption = 'Reset'
        Enabled = False
        TabOrder = 3
        OnClick = btResetClick
      end
      object btnResetLink: TButton
        Left = 472
        Top = 18
        Width = 85
        Height = 25
        Caption = 'RESET+LINK'
        TabOrder = 4
        OnClick = btnResetLinkClick
      end
      object grpVersion: TGroupBox
        Left = 565
        Top = 8
        Width = 90
        Height = 42
        Caption = 'Ver.'
        TabOrder = 5
        object edtVersion: TEdit
          Left = 8
          Top = 15
          Width = 50
          Height = 21
          ReadOnly = True
          TabOrder = 0
        end
        object edtROHS: TEdit
          Left = 62
          Top = 15
          Width = 20
          Height = 21
          ReadOnly = True
          Text = 'R'
          Visible = False
          TabOrder = 1
        end
      end
    end
    object lblFilename: TLabel
      Left = 10
      Top = 62
      Width = 857
      Height = 13
      AutoSize = False
      Caption = ''
    end
    object pacCapMsg: TPageControl
      Left = 6
      Top = 78
      Width = 865
      Height = 525
      ActivePage = TabSheet2
      TabOrder = 2
      OnChange = pacCapMsgChange
      OnMouseMove = pacCapMsgMouseMove
      object TabSheet2: TTabSheet
        Caption = 'Channel Page 1'
        OnMouseMove = TabSheet2MouseMove
        object GroupFreq1: TGroupBox
          Left = 8
          Top = 8
          Width = 841
          Height = 58
          Caption = 'Channel 0'
          TabOrder = 0
          object lblRX1: TLabel
            Left = 16
            Top = 26
            Width = 18
            Height = 13
            Caption = 'RX'
          end
          object edtRX1: TEdit
            Left = 38
            Top = 22
            Width = 66
            Height = 21
            MaxLength = 7
            TabOrder = 0
            OnEnter = edtRX1Enter
            OnExit = edtRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblRXUnit1: TLabel
            Left = 107
            Top = 26
            Width = 26
            Height = 13
            Caption = '00Hz'
          end
          object lblTX1: TLabel
            Left = 156
            Top = 26
            Width = 18
            Height = 13
            Caption = 'TX'
          end
          object edtTX1: TEdit
            Left = 178
            Top = 22
            Width = 66
            Height = 21
            MaxLength = 7
            TabOrder = 1
            OnEnter = edtRX1Enter
            OnExit = edtTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblTXUnit1: TLabel
            Left = 247
            Top = 26
            Width = 26
            Height = 13
            Caption = '00Hz'
          end
          object lblPower1: TLabel
            Left = 300
            Top = 26
            Width = 30
            Height = 13
            Caption = 'Power'
          end
          object cboHiLo1: TComboBox
            Left = 336
            Top = 22
            Width = 56
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              'Hi'
              'Lo')
            ItemIndex = 0
            TabOrder = 2
            OnClick = cboHiLo1Click
          end
          object lblSource1: TLabel
            Left = 414
            Top = 26
            Width = 36
            Height = 13
            Caption = 'Source'
          end
          object cboSource1: TComboBox
            Left = 456
            Top = 22
            Width = 88
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              'WB_MOD'
              'NB_MOD')
            ItemIndex = 0
            TabOrder = 3
            OnClick = cboSource1Click
          end
          object lblProtocol1: TLabel
            Left = 566
            Top = 26
            Width = 42
            Height = 13
            Caption = 'Protocol'
          end
          object cboTAPS1: TComboBox
            Left = 614
            Top = 22
            Width = 212
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            DropDownCount = 12
            Items.Strings = (
              'QVTAP'
              'IPage 2 Personal Edition'
              'WaveWare Paging System TAP'
              'Programming'
              'QVCOMP2'
              'POCSAG TEXT'
              'POCSAG Numeric'
              'COMP2'
              'COMP1'
              'SCOPE'
              'CID_TAP'
              'WaveWare Protocol')
            ItemIndex = 0
            TabOrder = 4
            OnClick = cboTAPS1Click
          end
        end
        object GroupFreq2: TGroupBox
          Tag = 1
          Left = 8
          Top = 74
          Width = 841
          Height = 58
          Caption = 'Channel 1'
          TabOrder = 1
          object lblRX2: TLabel
            Left = 16
            Top = 26
            Width = 18
            Height = 13
            Caption = 'RX'
          end
          object edtRX2: TEdit
            Tag = 1
            Left = 38
            Top = 22
            Width = 66
            Height = 21
            MaxLength = 7
            TabOrder = 0
            OnEnter = edtRX1Enter
            OnExit = edtRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblRXUnit2: TLabel
            Left = 107
            Top = 26
            Width = 26
            Height = 13
            Caption = '00Hz'
          end
          object lblTX2: TLabel
            Left = 156
            Top = 26
            Width = 18
            Height = 13
            Caption = 'TX'
          end
          object edtTX2: TEdit
            Tag = 1
            Left = 178
            Top = 22
            Width = 66
            Height = 21
            MaxLength = 7
            TabOrder = 1
            OnEnter = edtRX1Enter
            OnExit = edtTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblTXUnit2: TLabel
            Left = 247
            Top = 26
            Width = 26
            Height = 13
            Caption = '00Hz'
          end
          object lblPower2: TLabel
            Left = 300
            Top = 26
            Width = 30
            Height = 13
            Caption = 'Power'
          end
          object cboHiLo2: TComboBox
            Tag = 1
            Left = 336
            Top = 22
            Width = 56
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              'Hi'
              'Lo')
            ItemIndex = 0
            TabOrder = 2
            OnClick = cboHiLo1Click
          end
          object lblSource2: TLabel
            Left = 414
            Top = 26
            Width = 36
            Height = 13
            Caption = 'Source'
          end
          object cboSource2: TComboBox
            Tag = 1
            Left = 456
            Top = 22
            Width = 88
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              'WB_MOD'
              'NB_MOD')
            ItemIndex = 0
            TabOrder = 3
            OnClick = cboSource1Click
          end
          object lblProtocol2: TLabel
            Left = 566
            Top = 26
            Width = 42
            Height = 13
            Caption = 'Protocol'
          end
          object cboTAPS2: TComboBox
            Tag = 1
            Left = 614
            Top = 22
            Width = 212
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            DropDownCount = 12
            Items.Strings = (
              'QVTAP'
              'IPage 2 Personal Edition'
              'WaveWare Paging System TAP'
              'Programming'
              'QVCOMP2'
              'POCSAG TEXT'
              'POCSAG Numeric'
              'COMP2'
              'COMP1'
              'SCOPE'
              'CID_TAP'
              'WaveWare Protocol')
            ItemIndex = 0
            TabOrder = 4
            OnClick = cboTAPS1Click
          end
        end
        object GroupFreq3: TGroupBox
          Tag = 2
          Left = 8
          Top = 140
          Width = 841
          Height = 58
          Caption = 'Channel 2'
          TabOrder = 2
          object lblRX3: TLabel
            Left = 16
            Top = 26
            Width = 18
            Height = 13
            Caption = 'RX'
          end
          object edtRX3: TEdit
            Tag = 2
            Left = 38
            Top = 22
            Width = 66
            Height = 21
            MaxLength = 7
            TabOrder = 0
            OnEnter = edtRX1Enter
            OnExit = edtRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblRXUnit3: TLabel
            Left = 107
            Top = 26
            Width = 26
            Height = 13
            Caption = '00Hz'
          end
          object lblTX3: TLabel
            Left = 156
            Top = 26
            Width = 18
            Height = 13
            Caption = 'TX'
          end
          object edtTX3: TEdit
            Tag = 2
            Left = 178
            Top = 22
            Width = 66
            Height = 21
            MaxLength = 7
            TabOrder = 1
            OnEnter = edtRX1Enter
            OnExit = edtTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblTXUnit3: TLabel
            Left = 247
            Top = 26
            Width = 26
            Height = 13
            Caption = '00Hz'
          end
          object lblPower3: TLabel
            Left = 300
            Top = 26
            Width = 30
            Height = 13
            Caption = 'Power'
          end
          object cboHiLo3: TComboBox
            Tag = 2
            Left = 336
            Top = 22
            Width = 56
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              'Hi'
              'Lo')
            ItemIndex = 0
            TabOrder = 2
            OnClick = cboHiLo1Click
          end
          object lblSource3: TLabel
            Left = 414
            Top = 26
            Width = 36
            Height = 13
            Caption = 'Source'
          end
          object cboSource3: TComboBox
            Tag = 2
            Left = 456
            Top = 22
            Width = 88
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              'WB_MOD'
              'NB_MOD')
            ItemIndex = 0
            TabOrder = 3
            OnClick = cboSource1Click
          end
          object lblProtocol3: TLabel
            Left = 566
            Top = 26
            Width = 42
            Height = 13
            Caption = 'Protocol'
          end
          object cboTAPS3: TComboBox
            Tag = 2
            Left = 614
            Top = 22
            Width = 212
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            DropDownCount = 12
            Items.Strings = (
              'QVTAP'
              'IPage 2 Personal Edition'
              'WaveWare Paging System TAP'
              'Programming'
              'QVCOMP2'
              'POCSAG TEXT'
              'POCSAG Numeric'
              'COMP2'
              'COMP1'
              'SCOPE'
              'CID_TAP'
              'WaveWare Protocol')
            ItemIndex = 0
            TabOrder = 4
            OnClick = cboTAPS1Click
          end
        end
        object GroupFreq4: TGroupBox
          Tag = 3
          Left = 8
          Top = 206
          Width = 841
          Height = 58
          Caption = 'Channel 3'
          TabOrder = 3
          object lblRX4: TLabel
            Left = 16
            Top = 26
            Width = 18
            Height = 13
            Caption = 'RX'
          end
          object edtRX4: TEdit
            Tag = 3
            Left = 38
            Top = 22
            Width = 66
            Height = 21
            MaxLength = 7
            TabOrder = 0
            OnEnter = edtRX1Enter
            OnExit = edtRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblRXUnit4: TLabel
            Left = 107
            Top = 26
            Width = 26
            Height = 13
            Caption = '00Hz'
          end
          object lblTX4: TLabel
            Left = 156
            Top = 26
            Width = 18
            Height = 13
            Caption = 'TX'
          end
          object edtTX4: TEdit
            Tag = 3
            Left = 178
            Top = 22
            Width = 66
            Height = 21
            MaxLength = 7
            TabOrder = 1
            OnEnter = edtRX1Enter
            OnExit = edtTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblTXUnit4: TLabel
            Left = 247
            Top = 26
            Width = 26
            Height = 13
            Caption = '00Hz'
          end
          object lblPower4: TLabel
            Left = 300
            Top = 26
            Width = 30
            Height = 13
            Caption = 'Power'
          end
          object cboHiLo4: TComboBox
            Tag = 3
            Left = 336
            Top = 22
            Width = 56
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              'Hi'
              'Lo')
            ItemIndex = 0
            TabOrder = 2
            OnClick = cboHiLo1Click
          end
          object lblSource4: TLabel
            Left = 414
            Top = 26
            Width = 36
            Height = 13
            Caption = 'Source'
          end
          object cboSource4: TComboBox
            Tag = 3
            Left = 456
            Top = 22
            Width = 88
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              'WB_MOD'
              'NB_MOD')
            ItemIndex = 0
            TabOrder = 3
            OnClick = cboSource1Click
          end
          object lblProtocol4: TLabel
            Left = 566
            Top = 26
            Width = 42
            Height = 13
            Caption = 'Protocol'
          end
          object cboTAPS4: TComboBox
            Tag = 3
            Left = 614
            Top = 22
            Width = 212
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            DropDownCount = 12
            Items.Strings = (
              'QVTAP'
              'IPage 2 Personal Edition'
              'WaveWare Paging System TAP'
              'Programming'
              'QVCOMP2'
              'POCSAG TEXT'
              'POCSAG Numeric'
              'COMP2'
              'COMP1'
              'SCOPE'
              'CID_TAP'
              'WaveWare Protocol')
            ItemIndex = 0
            TabOrder = 4
            OnClick = cboTAPS1Click
          end
        end
        object GroupFreq5: TGroupBox
          Tag = 4
          Left = 8
          Top = 272
          Width = 841
          Height = 58
          Caption = 'Channel 4'
          TabOrder = 4
          object lblRX5: TLabel
            Left = 16
            Top = 26
            Width = 18
            Height = 13
            Caption = 'RX'
          end
          object edtRX5: TEdit
            Tag = 4
            Left = 38
            Top = 22
            Width = 66
            Height = 21
            MaxLength = 7
            TabOrder = 0
            OnEnter = edtRX1Enter
            OnExit = edtRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblRXUnit5: TLabel
            Left = 107
            Top = 26
            Width = 26
            Height = 13
            Caption = '00Hz'
          end
          object lblTX5: TLabel
            Left = 156
            Top = 26
            Width = 18
            Height = 13
            Caption = 'TX'
          end
          object edtTX5: TEdit
            Tag = 4
            Left = 178
            Top = 22
            Width = 66
            Height = 21
            MaxLength = 7
            TabOrder = 1
            OnEnter = edtRX1Enter
            OnExit = edtTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblTXUnit5: TLabel
            Left = 247
            Top = 26
            Width = 26
            Height = 13
            Caption = '00Hz'
          end
          object lblPower5: TLabel
            Left = 300
            Top = 26
            Width = 30
            Height = 13
            Caption = 'Power'
          end
          object cboHiLo5: TComboBox
            Tag = 4
            Left = 336
            Top = 22
            Width = 56
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              'Hi'
              'Lo')
            ItemIndex = 0
            TabOrder = 2
            OnClick = cboHiLo1Click
          end
          object lblSource5: TLabel
            Left = 414
            Top = 26
            Width = 36
            Height = 13
            Caption = 'Source'
          end
          object cboSource5: TComboBox
            Tag = 4
            Left = 456
            Top = 22
            Width = 88
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              'WB_MOD'
              'NB_MOD')
            ItemIndex = 0
            TabOrder = 3
            OnClick = cboSource1Click
          end
          object lblProtocol5: TLabel
            Left = 566
            Top = 26
            Width = 42
            Height = 13
            Caption = 'Protocol'
          end
          object cboTAPS5: TComboBox
            Tag = 4
            Left = 614
            Top = 22
            Width = 212
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            DropDownCount = 12
            Items.Strings = (
              'QVTAP'
              'IPage 2 Personal Edition'
              'WaveWare Paging System TAP'
              'Programming'
              'QVCOMP2'
              'POCSAG TEXT'
              'POCSAG Numeric'
              'COMP2'
              'COMP1'
              'SCOPE'
              'CID_TAP'
              'WaveWare Protocol')
            ItemIndex = 0
            TabOrder = 4
            OnClick = cboTAPS1Click
          end
        end
        object GroupFreq6: TGroupBox
          Tag = 5
          Left = 8
          Top = 338
          Width = 841
          Height = 58
          Caption = 'Channel 5'
          TabOrder = 5
          object lblRX6: TLabel
            Left = 16
            Top = 26
            Width = 18
            Height = 13
            Caption = 'RX'
          end
          object edtRX6: TEdit
            Tag = 5
            Left = 38
            Top = 22
            Width = 66
            Height = 21
            MaxLength = 7
            TabOrder = 0
            OnEnter = edtRX1Enter
            OnExit = edtRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblRXUnit6: TLabel
            Left = 107
            Top = 26
            Width = 26
            Height = 13
            Caption = '00Hz'
          end
          object lblTX6: TLabel
            Left = 156
            Top = 26
            Width = 18
            Height = 13
            Caption = 'TX'
          end
          object edtTX6: TEdit
            Tag = 5
            Left = 178
            Top = 22
            Width = 66
            Height = 21
            MaxLength = 7
            TabOrder = 1
            OnEnter = edtRX1Enter
            OnExit = edtTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblTXUnit6: TLabel
            Left = 247
            Top = 26
            Width = 26
            Height = 13
            Caption = '00Hz'
          end
          object lblPower6: TLabel
            Left = 300
            Top = 26
            Width = 30
            Height = 13
            Caption = 'Power'
          end
          object cboHiLo6: TComboBox
            Tag = 5
            Left = 336
            Top = 22
            Width = 56
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              'Hi'
              'Lo')
            ItemIndex = 0
            TabOrder = 2
            OnClick = cboHiLo1Click
          end
          object lblSource6: TLabel
            Left = 414
            Top = 26
            Width = 36
            Height = 13
            Caption = 'Source'
          end
          object cboSource6: TComboBox
            Tag = 5
            Left = 456
            Top = 22
            Width = 88
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              'WB_MOD'
              'NB_MOD')
            ItemIndex = 0
            TabOrder = 3
            OnClick = cboSource1Click
          end
          object lblProtocol6: TLabel
            Left = 566
            Top = 26
            Width = 42
            Height = 13
            Caption = 'Protocol'
          end
          object cboTAPS6: TComboBox
            Tag = 5
            Left = 614
            Top = 22
            Width = 212
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            DropDownCount = 12
            Items.Strings = (
              'QVTAP'
              'IPage 2 Personal Edition'
              'WaveWare Paging System TAP'
              'Programming'
              'QVCOMP2'
              'POCSAG TEXT'
              'POCSAG Numeric'
              'COMP2'
              'COMP1'
              'SCOPE'
              'CID_TAP'
              'WaveWare Protocol')
            ItemIndex = 0
            TabOrder = 4
            OnClick = cboTAPS1Click
          end
        end
        object btnBeforeC: TButton
          Left = 245
          Top = 410
          Width = 100
          Height = 25
          Caption = 'Previous Page'
          TabOrder = 6
          OnClick = btnBeforeCClick
        end
        object cboFreqSelect: TComboBox
          Left = 353
          Top = 412
          Width = 150
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            'Channel#  0 - 5'
            'Channel#  6 - 10'
            'Channel#  12 - 15')
          ItemIndex = 0
          TabOrder = 7
          OnClick = cboFreqSelectClick
        end
        object btnNextC: TButton
          Left = 511
          Top = 410
          Width = 100
          Height = 25
          Caption = 'Next Page'
          TabOrder = 8
          OnClick = btnNextCClick
        end
      end
      object TabSheet4: TTabSheet
        Caption = 'Protocol Setting'
        object chkCtl1: TCheckBox
          Tag = 1
          Left = 24
          Top = 20
          Width = 160
          Height = 17
          Caption = 'Invert Polarity'
          TabOrder = 0
          OnClick = chkCtl1Click
        end
        object lblUARtBaud: TLabel
          Left = 24
          Top = 60
          Width = 110
          Height = 13
          Caption = 'UART_baud'
        end
        object cboUARtBaud: TComboBox
          Left = 150
          Top = 56
          Width = 110
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '1200 bps'
            '2400 bps'
            '4800 bps'
            '9600 bps'
            '12800 bps'
            '19200 bps')
          ItemIndex = 0
          TabOrder = 1
          OnClick = cboUARtBaudClick
        end
        object lblUARtData: TLabel
          Left = 24
          Top = 92
          Width = 110
          Height = 13
          Caption = 'UART_data'
        end
        object cboUARtData: TComboBox
          Left = 150
          Top = 88
          Width = 110
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '7,E,1'
            '8,N,1')
          ItemIndex = 0
          TabOrder = 2
          OnClick = cboUARtDataClick
        end
        object lblPBaud: TLabel
          Left = 24
          Top = 124
          Width = 110
          Height = 13
          Caption = 'Baud Rate'
        end
        object cboPBaud: TComboBox
          Left = 150
          Top = 120
          Width = 110
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '512  bps'
            '1200 bps'
            '2400 bps')
          ItemIndex = 0
          TabOrder = 3
          OnClick = cboPBaudClick
        end
        object lblPBaudNote: TLabel
          Left = 272
          Top = 124
          Width = 330
          Height = 13
          Caption = '(Use for Protocols : POCSAG TEXT'#12289'POCSAG Numeric'#12289'CID_TAP)'
        end
        object lblEncoderType: TLabel
          Left = 24
          Top = 156
          Width = 110
          Height = 13
          Caption = 'Encoder Type'
        end
        object cboEncoderType: TComboBox
          Left = 150
          Top = 152
          Width = 110
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            'Alpha'
            'Numeric'
            'Tone Only')
          ItemIndex = 0
          TabOrder = 4
          OnClick = cboEncoderTypeClick
        end
        object lblEncoderTypeNote: TLabel
          Left = 272
          Top = 156
          Width = 170
          Height = 13
          Caption = '(Use for Protocol CID_TAP Only)'
        end
        object lblFunBit: TLabel
          Left = 24
          Top = 188
          Width = 110
          Height = 13
          Caption = 'FunBit'
        end
        object cboFunBit: TComboBox
          Left = 150
          Top = 184
          Width = 110
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '0  0 (A)'
            '0  1 (B)'
            '1  0 (C)'
            '1  1 (D)')
          ItemIndex = 0
          TabOrder = 5
          OnClick = cboFunBitClick
        end
        object lblFunBitNote: TLabel
          Left = 272
          Top = 188
          Width = 170
          Height = 13
          Caption = '(Use for Protocol CID_TAP Only)'
        end
        object lblPType: TLabel
          Left = 24
          Top = 220
          Width = 110
          Height = 13
          Caption = 'POCSAG Type'
          Visible = False
        end
        object cboPType: TComboBox
          Left = 150
          Top = 216
          Width = 110
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Visible = False
          Items.Strings = (
            'Text'
            'Numeric')
          ItemIndex = 0
          TabOrder = 6
          OnClick = cboPTypeClick
        end
      end
      object TabSheet1: TTabSheet
        Caption = 'Pager DataBase 1'
        TabVisible = False
        object SpeedButton1: TSpeedButton
          Left = 252
          Top = 12
          Width = 25
          Height = 22
          Hint = 'Previous Capcode Page'
          Caption = '<'
          ParentShowHint = False
          ShowHint = True
          OnClick = BeforeCClick
        end
        object cboCapNo: TComboBox
          Left = 283
          Top = 12
          Width = 160
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          DropDownCount = 11
          Items.Strings = (
            'CapCode#    1 -- 10'
            'CapCode#   11 -- 20'
            'CapCode#   21 -- 30'
            'CapCode#   31 -- 40'
            'CapCode#   41 -- 50'
            'CapCode#   51 -- 60'
            'CapCode#   61 -- 70'
            'CapCode#   71 -- 80'
            'CapCode#   81 -- 90'
            'CapCode#   91 -- 99'
            'CapCode#   100 -- 900')
          ItemIndex = 0
          TabOrder = 0
          OnClick = cboCapNoClick
        end
        object SpeedButton2: TSpeedButton
          Left = 449
          Top = 12
          Width = 25
          Height = 22
          Hint = 'Next Capcode Page'
          Caption = '>'
          ParentShowHint = False
          ShowHint = True
          OnClick = mnuNextCClick
        end
        object lblHeadIndex: TLabel
          Left = 196
          Top = 48
          Width = 40
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'No.'
        end
        object lblHeadAddr: TLabel
          Left = 252
          Top = 48
          Caption = 'Capcode'
        end
        object lblHeadType: TLabel
          Left = 358
          Top = 48
          Caption = 'Type'
        end
        object lblHeadBaud: TLabel
          Left = 474
          Top = 48
          Caption = 'Baud'
        end
        object lblHeadFunc: TLabel
          Left = 590
          Top = 48
          Caption = 'FunBit'
        end
        object labIndex1: TLabel
          Left = 196
          Top = 72
          Width = 40
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '1'
        end
        object edtAddr1: TEdit
          Left = 252
          Top = 68
          Width = 90
          Height = 21
          MaxLength = 7
          TabOrder = 1
          OnEnter = edtAddrEnter
          OnExit = edtAddrExit
          OnKeyPress = edtAddrKeyPress
        end
        object cboType1: TComboBox
          Left = 358
          Top = 68
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            'Alpha'
            'Numeric'
            'Tone')
          ItemIndex = 0
          TabOrder = 2
          OnClick = cboType1Click
        end
        object cboBaud1: TComboBox
          Left = 474
          Top = 68
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '512 bps'
            '1200 bps'
            '2400 bps')
          ItemIndex = 1
          TabOrder = 3
          OnClick = cboBaud1Click
        end
        object cboFunc1: TComboBox
          Left = 590
          Top = 68
          Width = 70
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '0  0'
            '0  1'
            '1  0'
            '1  1')
          ItemIndex = 0
          TabOrder = 4
          OnClick = cboFunc1Click
        end
        object labIndex2: TLabel
          Tag = 1
          Left = 196
          Top = 102
          Width = 40
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '2'
        end
        object edtAddr2: TEdit
          Tag = 1
          Left = 252
          Top = 98
          Width = 90
          Height = 21
          MaxLength = 7
          TabOrder = 5
          OnEnter = edtAddrEnter
          OnExit = edtAddrExit
          OnKeyPress = edtAddrKeyPress
        end
        object cboType2: TComboBox
          Tag = 1
          Left = 358
          Top = 98
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            'Alpha'
            'Numeric'
            'Tone')
          ItemIndex = 0
          TabOrder = 6
          OnClick = cboType1Click
        end
        object cboBaud2: TComboBox
          Tag = 1
          Left = 474
          Top = 98
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '512 bps'
            '1200 bps'
            '2400 bps')
          ItemIndex = 1
          TabOrder = 7
          OnClick = cboBaud1Click
        end
        object cboFunc2: TComboBox
          Tag = 1
          Left = 590
          Top = 98
          Width = 70
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '0  0'
            '0  1'
            '1  0'
            '1  1')
          ItemIndex = 0
          TabOrder = 8
          OnClick = cboFunc1Click
        end
        object labIndex3: TLabel
          Tag = 2
          Left = 196
          Top = 132
          Width = 40
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '3'
        end
        object edtAddr3: TEdit
          Tag = 2
          Left = 252
          Top = 128
          Width = 90
          Height = 21
          MaxLength = 7
          TabOrder = 9
          OnEnter = edtAddrEnter
          OnExit = edtAddrExit
          OnKeyPress = edtAddrKeyPress
        end
        object cboType3: TComboBox
          Tag = 2
          Left = 358
          Top = 128
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            'Alpha'
            'Numeric'
            'Tone')
          ItemIndex = 0
          TabOrder = 10
          OnClick = cboType1Click
        end
        object cboBaud3: TComboBox
          Tag = 2
          Left = 474
          Top = 128
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '512 bps'
            '1200 bps'
            '2400 bps')
          ItemIndex = 1
          TabOrder = 11
          OnClick = cboBaud1Click
        end
        object cboFunc3: TComboBox
          Tag = 2
          Left = 590
          Top = 128
          Width = 70
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '0  0'
            '0  1'
            '1  0'
            '1  1')
          ItemIndex = 0
          TabOrder = 12
          OnClick = cboFunc1Click
        end
        object labIndex4: TLabel
          Tag = 3
          Left = 196
          Top = 162
          Width = 40
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '4'
        end
        object edtAddr4: TEdit
          Tag = 3
          Left = 252
          Top = 158
          Width = 90
          Height = 21
          MaxLength = 7
          TabOrder = 13
          OnEnter = edtAddrEnter
          OnExit = edtAddrExit
          OnKeyPress = edtAddrKeyPress
        end
        object cboType4: TComboBox
          Tag = 3
          Left = 358
          Top = 158
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            'Alpha'
            'Numeric'
            'Tone')
          ItemIndex = 0
          TabOrder = 14
          OnClick = cboType1Click
        end
        object cboBaud4: TComboBox
          Tag = 3
          Left = 474
          Top = 158
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '512 bps'
            '1200 bps'
            '2400 bps')
          ItemIndex = 1
          TabOrder = 15
          OnClick = cboBaud1Click
        end
        object cboFunc4: TComboBox
          Tag = 3
          Left = 590
          Top = 158
          Width = 70
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '0  0'
            '0  1'
            '1  0'
            '1  1')
          ItemIndex = 0
          TabOrder = 16
          OnClick = cboFunc1Click
        end
        object labIndex5: TLabel
          Tag = 4
          Left = 196
          Top = 192
          Width = 40
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '5'
        end
        object edtAddr5: TEdit
          Tag = 4
          Left = 252
          Top = 188
          Width = 90
          Height = 21
          MaxLength = 7
          TabOrder = 17
          OnEnter = edtAddrEnter
          OnExit = edtAddrExit
          OnKeyPress = edtAddrKeyPress
        end
        object cboType5: TComboBox
          Tag = 4
          Left = 358
          Top = 188
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            'Alpha'
            'Numeric'
            'Tone')
          ItemIndex = 0
          TabOrder = 18
          OnClick = cboType1Click
        end
        object cboBaud5: TComboBox
          Tag = 4
          Left = 474
          Top = 188
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '512 bps'
            '1200 bps'
            '2400 bps')
          ItemIndex = 1
          TabOrder = 19
          OnClick = cboBaud1Click
        end
        object cboFunc5: TComboBox
          Tag = 4
          Left = 590
          Top = 188
          Width = 70
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '0  0'
            '0  1'
            '1  0'
            '1  1')
          ItemIndex = 0
          TabOrder = 20
          OnClick = cboFunc1Click
        end
        object labIndex6: TLabel
          Tag = 5
          Left = 196
          Top = 222
          Width = 40
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '6'
        end
        object edtAddr6: TEdit
          Tag = 5
          Left = 252
          Top = 218
          Width = 90
          Height = 21
          MaxLength = 7
          TabOrder = 21
          OnEnter = edtAddrEnter
          OnExit = edtAddrExit
          OnKeyPress = edtAddrKeyPress
        end
        object cboType6: TComboBox
          Tag = 5
          Left = 358
          Top = 218
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            'Alpha'
            'Numeric'
            'Tone')
          ItemIndex = 0
          TabOrder = 22
          OnClick = cboType1Click
        end
        object cboBaud6: TComboBox
          Tag = 5
          Left = 474
          Top = 218
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '512 bps'
            '1200 bps'
            '2400 bps')
          ItemIndex = 1
          TabOrder = 23
          OnClick = cboBaud1Click
        end
        object cboFunc6: TComboBox
          Tag = 5
          Left = 590
          Top = 218
          Width = 70
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '0  0'
            '0  1'
            '1  0'
            '1  1')
          ItemIndex = 0
          TabOrder = 24
          OnClick = cboFunc1Click
        end
        object labIndex7: TLabel
          Tag = 6
          Left = 196
          Top = 252
          Width = 40
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '7'
        end
        object edtAddr7: TEdit
          Tag = 6
          Left = 252
          Top = 248
          Width = 90
          Height = 21
          MaxLength = 7
          TabOrder = 25
          OnEnter = edtAddrEnter
          OnExit = edtAddrExit
          OnKeyPress = edtAddrKeyPress
        end
        object cboType7: TComboBox
          Tag = 6
          Left = 358
          Top = 248
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            'Alpha'
            'Numeric'
            'Tone')
          ItemIndex = 0
          TabOrder = 26
          OnClick = cboType1Click
        end
        object cboBaud7: TComboBox
          Tag = 6
          Left = 474
          Top = 248
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '512 bps'
            '1200 bps'
            '2400 bps')
          ItemIndex = 1
          TabOrder = 27
          OnClick = cboBaud1Click
        end
        object cboFunc7: TComboBox
          Tag = 6
          Left = 590
          Top = 248
          Width = 70
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '0  0'
            '0  1'
            '1  0'
            '1  1')
          ItemIndex = 0
          TabOrder = 28
          OnClick = cboFunc1Click
        end
        object labIndex8: TLabel
          Tag = 7
          Left = 196
          Top = 282
          Width = 40
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '8'
        end
        object edtAddr8: TEdit
          Tag = 7
          Left = 252
          Top = 278
          Width = 90
          Height = 21
          MaxLength = 7
          TabOrder = 29
          OnEnter = edtAddrEnter
          OnExit = edtAddrExit
          OnKeyPress = edtAddrKeyPress
        end
        object cboType8: TComboBox
          Tag = 7
          Left = 358
          Top = 278
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            'Alpha'
            'Numeric'
            'Tone')
          ItemIndex = 0
          TabOrder = 30
          OnClick = cboType1Click
        end
        object cboBaud8: TComboBox
          Tag = 7
          Left = 474
          Top = 278
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '512 bps'
            '1200 bps'
            '2400 bps')
          ItemIndex = 1
          TabOrder = 31
          OnClick = cboBaud1Click
        end
        object cboFunc8: TComboBox
          Tag = 7
          Left = 590
          Top = 278
          Width = 70
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '0  0'
            '0  1'
            '1  0'
            '1  1')
          ItemIndex = 0
          TabOrder = 32
          OnClick = cboFunc1Click
        end
        object labIndex9: TLabel
          Tag = 8
          Left = 196
          Top = 312
          Width = 40
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '9'
        end
        object edtAddr9: TEdit
          Tag = 8
          Left = 252
          Top = 308
          Width = 90
          Height = 21
          MaxLength = 7
          TabOrder = 33
          OnEnter = edtAddrEnter
          OnExit = edtAddrExit
          OnKeyPress = edtAddrKeyPress
        end
        object cboType9: TComboBox
          Tag = 8
          Left = 358
          Top = 308
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            'Alpha'
            'Numeric'
            'Tone')
          ItemIndex = 0
          TabOrder = 34
          OnClick = cboType1Click
        end
        object cboBaud9: TComboBox
          Tag = 8
          Left = 474
          Top = 308
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '512 bps'
            '1200 bps'
            '2400 bps')
          ItemIndex = 1
          TabOrder = 35
          OnClick = cboBaud1Click
        end
        object cboFunc9: TComboBox
          Tag = 8
          Left = 590
          Top = 308
          Width = 70
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '0  0'
            '0  1'
            '1  0'
            '1  1')
          ItemIndex = 0
          TabOrder = 36
          OnClick = cboFunc1Click
        end
        object labIndex10: TLabel
          Tag = 9
          Left = 196
          Top = 342
          Width = 40
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '10'
        end
        object edtAddr10: TEdit
          Tag = 9
          Left = 252
          Top = 338
          Width = 90
          Height = 21
          MaxLength = 7
          TabOrder = 37
          OnEnter = edtAddrEnter
          OnExit = edtAddrExit
          OnKeyPress = edtAddrKeyPress
        end
        object cboType10: TComboBox
          Tag = 9
          Left = 358
          Top = 338
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            'Alpha'
            'Numeric'
            'Tone')
          ItemIndex = 0
          TabOrder = 38
          OnClick = cboType1Click
        end
        object cboBaud10: TComboBox
          Tag = 9
          Left = 474
          Top = 338
          Width = 100
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '512 bps'
            '1200 bps'
            '2400 bps')
          ItemIndex = 1
          TabOrder = 39
          OnClick = cboBaud1Click
        end
        object cboFunc10: TComboBox
          Tag = 9
          Left = 590
          Top = 338
          Width = 70
          Height = 21
          Style = csDropDownList
          ItemHeight = 13
          Items.Strings = (
            '0  0'
            '0  1'
            '1  0'
            '1  1')
          ItemIndex = 0
          TabOrder = 40
          OnClick = cboFunc1Click
        end
      end
      object TabSheet5: TTabSheet
        Caption = 'VCO/BPF'
        TabVisible = False
        object grpFreqSetting: TGroupBox
          Left = 8
          Top = 6
          Width = 232
          Height = 214
          Caption = 'Frequency Setting'
          TabOrder = 0
          object lblStartFreq: TLabel
            Left = 12
            Top = 22
            Caption = 'Start Frequency'
          end
          object edtStartFreq: TEdit
            Left = 12
            Top = 38
            Width = 120
            Height = 21
            MaxLength = 9
            TabOrder = 0
            OnEnter = edtVcoRX1Enter
            OnExit = edtStartFreqExit
            OnKeyPress = edtDelayKeyPress
          end
          object lblStartFreqUnit: TLabel
            Left = 138
            Top = 42
            Width = 14
            Height = 13
            Caption = 'Hz'
          end
          object lblStopFreq: TLabel
            Left = 12
            Top = 70
            Caption = 'Stop Frequency'
          end
          object edtStopFreq: TEdit
            Tag = 1
            Left = 12
            Top = 86
            Width = 120
            Height = 21
            MaxLength = 9
            TabOrder = 1
            OnEnter = edtVcoRX1Enter
            OnExit = edtStartFreqExit
            OnKeyPress = edtDelayKeyPress
          end
          object lblStopFreqUnit: TLabel
            Left = 138
            Top = 90
            Width = 14
            Height = 13
            Caption = 'Hz'
          end
          object lblFreqStep: TLabel
            Left = 12
            Top = 118
            Caption = 'Frequency Step'
          end
          object cboFreqStep: TComboBox
            Left = 12
            Top = 134
            Width = 80
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              '500 K'
              '1   M')
            ItemIndex = 0
            TabOrder = 2
            OnClick = cboFreqStepClick
          end
          object btnRFOpen: TButton
            Left = 12
            Top = 174
            Width = 75
            Height = 25
            Caption = 'Open'
            TabOrder = 3
            OnClick = btnRFOpenClick
          end
          object btnRFSave: TButton
            Left = 95
            Top = 174
            Width = 75
            Height = 25
            Caption = 'Save'
            TabOrder = 4
            OnClick = btnRFSaveClick
          end
        end
        object grpVcoRX: TGroupBox
          Left = 248
          Top = 6
          Width = 146
          Height = 472
          Caption = 'VCO_RX'
          TabOrder = 1
          object cboVcoRX: TComboBox
            Left = 42
            Top = 20
            Width = 90
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              '1 - 16'
              '17 - 32'
              '33 - 48'
              '49 - 64')
            ItemIndex = 0
            TabOrder = 0
            OnClick = cboVcoRXClick
          end
          object lblVcoRX1: TLabel
            Left = 8
            Top = 54
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '1'
          end
          object edtVcoRX1: TEdit
            Left = 42
            Top = 50
            Width = 90
            Height = 21
            TabOrder = 1
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoRX2: TLabel
            Tag = 1
            Left = 8
            Top = 80
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '2'
          end
          object edtVcoRX2: TEdit
            Tag = 1
            Left = 42
            Top = 76
            Width = 90
            Height = 21
            TabOrder = 2
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoRX3: TLabel
            Tag = 2
            Left = 8
            Top = 106
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '3'
          end
          object edtVcoRX3: TEdit
            Tag = 2
            Left = 42
            Top = 102
            Width = 90
            Height = 21
            TabOrder = 3
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoRX4: TLabel
            Tag = 3
            Left = 8
            Top = 132
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '4'
          end
          object edtVcoRX4: TEdit
            Tag = 3
            Left = 42
            Top = 128
            Width = 90
            Height = 21
            TabOrder = 4
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoRX5: TLabel
            Tag = 4
            Left = 8
            Top = 158
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '5'
          end
          object edtVcoRX5: TEdit
            Tag = 4
            Left = 42
            Top = 154
            Width = 90
            Height = 21
            TabOrder = 5
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoRX6: TLabel
            Tag = 5
            Left = 8
            Top = 184
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '6'
          end
          object edtVcoRX6: TEdit
            Tag = 5
            Left = 42
            Top = 180
            Width = 90
            Height = 21
            TabOrder = 6
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoRX7: TLabel
            Tag = 6
            Left = 8
            Top = 210
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '7'
          end
          object edtVcoRX7: TEdit
            Tag = 6
            Left = 42
            Top = 206
            Width = 90
            Height = 21
            TabOrder = 7
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoRX8: TLabel
            Tag = 7
            Left = 8
            Top = 236
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '8'
          end
          object edtVcoRX8: TEdit
            Tag = 7
            Left = 42
            Top = 232
            Width = 90
            Height = 21
            TabOrder = 8
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoRX9: TLabel
            Tag = 8
            Left = 8
            Top = 262
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '9'
          end
          object edtVcoRX9: TEdit
            Tag = 8
            Left = 42
            Top = 258
            Width = 90
            Height = 21
            TabOrder = 9
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoRX10: TLabel
            Tag = 9
            Left = 8
            Top = 288
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '10'
          end
          object edtVcoRX10: TEdit
            Tag = 9
            Left = 42
            Top = 284
            Width = 90
            Height = 21
            TabOrder = 10
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoRX11: TLabel
            Tag = 10
            Left = 8
            Top = 314
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '11'
          end
          object edtVcoRX11: TEdit
            Tag = 10
            Left = 42
            Top = 310
            Width = 90
            Height = 21
            TabOrder = 11
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoRX12: TLabel
            Tag = 11
            Left = 8
            Top = 340
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '12'
          end
          object edtVcoRX12: TEdit
            Tag = 11
            Left = 42
            Top = 336
            Width = 90
            Height = 21
            TabOrder = 12
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoRX13: TLabel
            Tag = 12
            Left = 8
            Top = 366
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '13'
          end
          object edtVcoRX13: TEdit
            Tag = 12
            Left = 42
            Top = 362
            Width = 90
            Height = 21
            TabOrder = 13
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoRX14: TLabel
            Tag = 13
            Left = 8
            Top = 392
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '14'
          end
          object edtVcoRX14: TEdit
            Tag = 13
            Left = 42
            Top = 388
            Width = 90
            Height = 21
            TabOrder = 14
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoRX15: TLabel
            Tag = 14
            Left = 8
            Top = 418
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '15'
          end
          object edtVcoRX15: TEdit
            Tag = 14
            Left = 42
            Top = 414
            Width = 90
            Height = 21
            TabOrder = 15
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoRX16: TLabel
            Tag = 15
            Left = 8
            Top = 444
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '16'
          end
          object edtVcoRX16: TEdit
            Tag = 15
            Left = 42
            Top = 440
            Width = 90
            Height = 21
            TabOrder = 16
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
        end
        object grpVcoTX: TGroupBox
          Left = 400
          Top = 6
          Width = 146
          Height = 472
          Caption = 'VCO_TX'
          TabOrder = 2
          object cboVcoTX: TComboBox
            Tag = 1
            Left = 42
            Top = 20
            Width = 90
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              '1 - 16'
              '17 - 32'
              '33 - 48'
              '49 - 64')
            ItemIndex = 0
            TabOrder = 0
            OnClick = cboVcoRXClick
          end
          object lblVcoTX1: TLabel
            Left = 8
            Top = 54
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '1'
          end
          object edtVcoTX1: TEdit
            Left = 42
            Top = 50
            Width = 90
            Height = 21
            TabOrder = 1
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoTX2: TLabel
            Tag = 1
            Left = 8
            Top = 80
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '2'
          end
          object edtVcoTX2: TEdit
            Tag = 1
            Left = 42
            Top = 76
            Width = 90
            Height = 21
            TabOrder = 2
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoTX3: TLabel
            Tag = 2
            Left = 8
            Top = 106
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '3'
          end
          object edtVcoTX3: TEdit
            Tag = 2
            Left = 42
            Top = 102
            Width = 90
            Height = 21
            TabOrder = 3
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoTX4: TLabel
            Tag = 3
            Left = 8
            Top = 132
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '4'
          end
          object edtVcoTX4: TEdit
            Tag = 3
            Left = 42
            Top = 128
            Width = 90
            Height = 21
            TabOrder = 4
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoTX5: TLabel
            Tag = 4
            Left = 8
            Top = 158
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '5'
          end
          object edtVcoTX5: TEdit
            Tag = 4
            Left = 42
            Top = 154
            Width = 90
            Height = 21
            TabOrder = 5
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoTX6: TLabel
            Tag = 5
            Left = 8
            Top = 184
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '6'
          end
          object edtVcoTX6: TEdit
            Tag = 5
            Left = 42
            Top = 180
            Width = 90
            Height = 21
            TabOrder = 6
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoTX7: TLabel
            Tag = 6
            Left = 8
            Top = 210
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '7'
          end
          object edtVcoTX7: TEdit
            Tag = 6
            Left = 42
            Top = 206
            Width = 90
            Height = 21
            TabOrder = 7
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoTX8: TLabel
            Tag = 7
            Left = 8
            Top = 236
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '8'
          end
          object edtVcoTX8: TEdit
            Tag = 7
            Left = 42
            Top = 232
            Width = 90
            Height = 21
            TabOrder = 8
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoTX9: TLabel
            Tag = 8
            Left = 8
            Top = 262
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '9'
          end
          object edtVcoTX9: TEdit
            Tag = 8
            Left = 42
            Top = 258
            Width = 90
            Height = 21
            TabOrder = 9
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoTX10: TLabel
            Tag = 9
            Left = 8
            Top = 288
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '10'
          end
          object edtVcoTX10: TEdit
            Tag = 9
            Left = 42
            Top = 284
            Width = 90
            Height = 21
            TabOrder = 10
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoTX11: TLabel
            Tag = 10
            Left = 8
            Top = 314
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '11'
          end
          object edtVcoTX11: TEdit
            Tag = 10
            Left = 42
            Top = 310
            Width = 90
            Height = 21
            TabOrder = 11
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoTX12: TLabel
            Tag = 11
            Left = 8
            Top = 340
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '12'
          end
          object edtVcoTX12: TEdit
            Tag = 11
            Left = 42
            Top = 336
            Width = 90
            Height = 21
            TabOrder = 12
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoTX13: TLabel
            Tag = 12
            Left = 8
            Top = 366
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '13'
          end
          object edtVcoTX13: TEdit
            Tag = 12
            Left = 42
            Top = 362
            Width = 90
            Height = 21
            TabOrder = 13
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoTX14: TLabel
            Tag = 13
            Left = 8
            Top = 392
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '14'
          end
          object edtVcoTX14: TEdit
            Tag = 13
            Left = 42
            Top = 388
            Width = 90
            Height = 21
            TabOrder = 14
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoTX15: TLabel
            Tag = 14
            Left = 8
            Top = 418
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '15'
          end
          object edtVcoTX15: TEdit
            Tag = 14
            Left = 42
            Top = 414
            Width = 90
            Height = 21
            TabOrder = 15
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblVcoTX16: TLabel
            Tag = 15
            Left = 8
            Top = 444
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '16'
          end
          object edtVcoTX16: TEdit
            Tag = 15
            Left = 42
            Top = 440
            Width = 90
            Height = 21
            TabOrder = 16
            OnEnter = edtVcoRX1Enter
            OnExit = edtVcoTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
        end
        object grpBpfRX: TGroupBox
          Left = 552
          Top = 6
          Width = 146
          Height = 472
          Caption = 'BPF_RX'
          TabOrder = 3
          object cboBpfRX: TComboBox
            Tag = 2
            Left = 42
            Top = 20
            Width = 90
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              '1 - 16'
              '17 - 32'
              '33 - 48'
              '49 - 64')
            ItemIndex = 0
            TabOrder = 0
            OnClick = cboVcoRXClick
          end
          object lblBpfRX1: TLabel
            Left = 8
            Top = 54
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '1'
          end
          object edtBpfRX1: TEdit
            Left = 42
            Top = 50
            Width = 90
            Height = 21
            TabOrder = 1
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfRX2: TLabel
            Tag = 1
            Left = 8
            Top = 80
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '2'
          end
          object edtBpfRX2: TEdit
            Tag = 1
            Left = 42
            Top = 76
            Width = 90
            Height = 21
            TabOrder = 2
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfRX3: TLabel
            Tag = 2
            Left = 8
            Top = 106
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '3'
          end
          object edtBpfRX3: TEdit
            Tag = 2
            Left = 42
            Top = 102
            Width = 90
            Height = 21
            TabOrder = 3
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfRX4: TLabel
            Tag = 3
            Left = 8
            Top = 132
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '4'
          end
          object edtBpfRX4: TEdit
            Tag = 3
            Left = 42
            Top = 128
            Width = 90
            Height = 21
            TabOrder = 4
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfRX5: TLabel
            Tag = 4
            Left = 8
            Top = 158
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '5'
          end
          object edtBpfRX5: TEdit
            Tag = 4
            Left = 42
            Top = 154
            Width = 90
            Height = 21
            TabOrder = 5
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfRX6: TLabel
            Tag = 5
            Left = 8
            Top = 184
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '6'
          end
          object edtBpfRX6: TEdit
            Tag = 5
            Left = 42
            Top = 180
            Width = 90
            Height = 21
            TabOrder = 6
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfRX7: TLabel
            Tag = 6
            Left = 8
            Top = 210
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '7'
          end
          object edtBpfRX7: TEdit
            Tag = 6
            Left = 42
            Top = 206
            Width = 90
            Height = 21
            TabOrder = 7
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfRX8: TLabel
            Tag = 7
            Left = 8
            Top = 236
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '8'
          end
          object edtBpfRX8: TEdit
            Tag = 7
            Left = 42
            Top = 232
            Width = 90
            Height = 21
            TabOrder = 8
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfRX9: TLabel
            Tag = 8
            Left = 8
            Top = 262
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '9'
          end
          object edtBpfRX9: TEdit
            Tag = 8
            Left = 42
            Top = 258
            Width = 90
            Height = 21
            TabOrder = 9
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfRX10: TLabel
            Tag = 9
            Left = 8
            Top = 288
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '10'
          end
          object edtBpfRX10: TEdit
            Tag = 9
            Left = 42
            Top = 284
            Width = 90
            Height = 21
            TabOrder = 10
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfRX11: TLabel
            Tag = 10
            Left = 8
            Top = 314
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '11'
          end
          object edtBpfRX11: TEdit
            Tag = 10
            Left = 42
            Top = 310
            Width = 90
            Height = 21
            TabOrder = 11
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfRX12: TLabel
            Tag = 11
            Left = 8
            Top = 340
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '12'
          end
          object edtBpfRX12: TEdit
            Tag = 11
            Left = 42
            Top = 336
            Width = 90
            Height = 21
            TabOrder = 12
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfRX13: TLabel
            Tag = 12
            Left = 8
            Top = 366
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '13'
          end
          object edtBpfRX13: TEdit
            Tag = 12
            Left = 42
            Top = 362
            Width = 90
            Height = 21
            TabOrder = 13
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfRX14: TLabel
            Tag = 13
            Left = 8
            Top = 392
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '14'
          end
          object edtBpfRX14: TEdit
            Tag = 13
            Left = 42
            Top = 388
            Width = 90
            Height = 21
            TabOrder = 14
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfRX15: TLabel
            Tag = 14
            Left = 8
            Top = 418
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '15'
          end
          object edtBpfRX15: TEdit
            Tag = 14
            Left = 42
            Top = 414
            Width = 90
            Height = 21
            TabOrder = 15
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfRX16: TLabel
            Tag = 15
            Left = 8
            Top = 444
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '16'
          end
          object edtBpfRX16: TEdit
            Tag = 15
            Left = 42
            Top = 440
            Width = 90
            Height = 21
            TabOrder = 16
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfRX1Exit
            OnKeyPress = edtDelayKeyPress
          end
        end
        object grpBpfTX: TGroupBox
          Left = 704
          Top = 6
          Width = 146
          Height = 472
          Caption = 'BPF_TX'
          TabOrder = 4
          object cboBpfTX: TComboBox
            Tag = 3
            Left = 42
            Top = 20
            Width = 90
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              '1 - 16'
              '17 - 32'
              '33 - 48'
              '49 - 64')
            ItemIndex = 0
            TabOrder = 0
            OnClick = cboVcoRXClick
          end
          object lblBpfTX1: TLabel
            Left = 8
            Top = 54
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '1'
          end
          object edtBpfTX1: TEdit
            Left = 42
            Top = 50
            Width = 90
            Height = 21
            TabOrder = 1
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfTX2: TLabel
            Tag = 1
            Left = 8
            Top = 80
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '2'
          end
          object edtBpfTX2: TEdit
            Tag = 1
            Left = 42
            Top = 76
            Width = 90
            Height = 21
            TabOrder = 2
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfTX3: TLabel
            Tag = 2
            Left = 8
            Top = 106
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '3'
          end
          object edtBpfTX3: TEdit
            Tag = 2
            Left = 42
            Top = 102
            Width = 90
            Height = 21
            TabOrder = 3
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfTX4: TLabel
            Tag = 3
            Left = 8
            Top = 132
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '4'
          end
          object edtBpfTX4: TEdit
            Tag = 3
            Left = 42
            Top = 128
            Width = 90
            Height = 21
            TabOrder = 4
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfTX5: TLabel
            Tag = 4
            Left = 8
            Top = 158
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '5'
          end
          object edtBpfTX5: TEdit
            Tag = 4
            Left = 42
            Top = 154
            Width = 90
            Height = 21
            TabOrder = 5
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfTX6: TLabel
            Tag = 5
            Left = 8
            Top = 184
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '6'
          end
          object edtBpfTX6: TEdit
            Tag = 5
            Left = 42
            Top = 180
            Width = 90
            Height = 21
            TabOrder = 6
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfTX7: TLabel
            Tag = 6
            Left = 8
            Top = 210
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '7'
          end
          object edtBpfTX7: TEdit
            Tag = 6
            Left = 42
            Top = 206
            Width = 90
            Height = 21
            TabOrder = 7
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfTX8: TLabel
            Tag = 7
            Left = 8
            Top = 236
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '8'
          end
          object edtBpfTX8: TEdit
            Tag = 7
            Left = 42
            Top = 232
            Width = 90
            Height = 21
            TabOrder = 8
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfTX9: TLabel
            Tag = 8
            Left = 8
            Top = 262
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '9'
          end
          object edtBpfTX9: TEdit
            Tag = 8
            Left = 42
            Top = 258
            Width = 90
            Height = 21
            TabOrder = 9
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfTX10: TLabel
            Tag = 9
            Left = 8
            Top = 288
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '10'
          end
          object edtBpfTX10: TEdit
            Tag = 9
            Left = 42
            Top = 284
            Width = 90
            Height = 21
            TabOrder = 10
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfTX11: TLabel
            Tag = 10
            Left = 8
            Top = 314
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '11'
          end
          object edtBpfTX11: TEdit
            Tag = 10
            Left = 42
            Top = 310
            Width = 90
            Height = 21
            TabOrder = 11
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfTX12: TLabel
            Tag = 11
            Left = 8
            Top = 340
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '12'
          end
          object edtBpfTX12: TEdit
            Tag = 11
            Left = 42
            Top = 336
            Width = 90
            Height = 21
            TabOrder = 12
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfTX13: TLabel
            Tag = 12
            Left = 8
            Top = 366
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '13'
          end
          object edtBpfTX13: TEdit
            Tag = 12
            Left = 42
            Top = 362
            Width = 90
            Height = 21
            TabOrder = 13
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfTX14: TLabel
            Tag = 13
            Left = 8
            Top = 392
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '14'
          end
          object edtBpfTX14: TEdit
            Tag = 13
            Left = 42
            Top = 388
            Width = 90
            Height = 21
            TabOrder = 14
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfTX15: TLabel
            Tag = 14
            Left = 8
            Top = 418
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '15'
          end
          object edtBpfTX15: TEdit
            Tag = 14
            Left = 42
            Top = 414
            Width = 90
            Height = 21
            TabOrder = 15
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
          object lblBpfTX16: TLabel
            Tag = 15
            Left = 8
            Top = 444
            Width = 26
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '16'
          end
          object edtBpfTX16: TEdit
            Tag = 15
            Left = 42
            Top = 440
            Width = 90
            Height = 21
            TabOrder = 16
            OnEnter = edtVcoRX1Enter
            OnExit = edtBpfTX1Exit
            OnKeyPress = edtDelayKeyPress
          end
        end
      end
      object TabSheet3: TTabSheet
        Caption = 'System Config'
        object grpSystem: TGroupBox
          Left = 8
          Top = 6
          Width = 420
          Height = 292
          Caption = 'System'
          TabOrder = 0
          object lblLOFreq: TLabel
            Left = 16
            Top = 26
            Width = 110
            Height = 13
            Caption = 'LO Frequency'
          end
          object cboRXFreq: TComboBox
            Left = 140
            Top = 22
            Width = 80
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              '+45M'
              '+21.4M'
              #33258#35330
              '-21.4M'
              '-45M')
            ItemIndex = 4
            TabOrder = 0
            OnClick = cboRXFreqClick
          end
          object edtFreq: TEdit
            Left = 228
            Top = 22
            Width = 90
            Height = 21
            Text = '-45000000'
            Visible = False
            TabOrder = 1
            OnExit = edtFreqExit
            OnKeyPress = edtFreqKeyPress
          end
          object lblOFFDelay: TLabel
            Left = 16
            Top = 56
            Width = 110
            Height = 13
            Caption = 'OFF Delay'
          end
          object edtOFFDelay: TEdit
            Left = 140
            Top = 52
            Width = 50
            Height = 21
            MaxLength = 3
            TabOrder = 2
            OnEnter = edtHangEnter
            OnExit = edtOFFDelayExit
            OnKeyPress = edtDelayKeyPress
          end
          object lblPreamble: TLabel
            Left = 16
            Top = 86
            Width = 110
            Height = 13
            Caption = 'Preamble Length'
          end
          object edtPreamble: TEdit
            Left = 140
            Top = 82
            Width = 50
            Height = 21
            MaxLength = 3
            TabOrder = 3
            OnEnter = edtHangEnter
            OnExit = edtPreambleExit
            OnKeyPress = edtDelayKeyPress
          end
          object lblDelay: TLabel
            Left = 16
            Top = 116
            Width = 110
            Height = 13
            Caption = 'Delay Byte'
          end
          object edtDelay1: TEdit
            Left = 140
            Top = 112
            Width = 42
            Height = 21
            MaxLength = 3
            TabOrder = 4
            OnEnter = edtDelay1Enter
            OnExit = edtDelayExit
            OnKeyPress = edtDelayKeyPress
          end
          object edtDelay2: TEdit
            Tag = 1
            Left = 188
            Top = 112
            Width = 42
            Height = 21
            MaxLength = 3
            TabOrder = 5
            OnEnter = edtDelay1Enter
            OnExit = edtDelayExit
            OnKeyPress = edtDelayKeyPress
          end
          object edtDelay3: TEdit
            Tag = 2
            Left = 236
            Top = 112
            Width = 42
            Height = 21
            MaxLength = 3
            TabOrder = 6
            OnEnter = edtDelay1Enter
            OnExit = edtDelayExit
            OnKeyPress = edtDelayKeyPress
          end
          object edtDelay4: TEdit
            Tag = 3
            Left = 284
            Top = 112
            Width = 42
            Height = 21
            MaxLength = 3
            TabOrder = 7
            OnEnter = edtDelay1Enter
            OnExit = edtDelayExit
            OnKeyPress = edtDelayKeyPress
          end
          object lblHang: TLabel
            Left = 16
            Top = 146
            Width = 110
            Height = 13
            Caption = 'Hang on'
            Visible = False
          end
          object edtHang: TEdit
            Left = 140
            Top = 142
            Width = 50
            Height = 21
            MaxLength = 2
            Visible = False
            TabOrder = 8
            OnEnter = edtHangEnter
            OnExit = edtHangExit
            OnKeyPress = edtDelayKeyPress
          end
          object lblTXTimeout: TLabel
            Left = 16
            Top = 176
            Width = 110
            Height = 13
            Caption = 'TX Timeout Counter'
            Visible = False
          end
          object edtTXTimeout: TEdit
            Left = 140
            Top = 172
            Width = 50
            Height = 21
            Visible = False
            TabOrder = 9
            OnEnter = edtHangEnter
            OnExit = edtTXTimeoutExit
            OnKeyPress = edtDelayKeyPress
          end
          object lblTXTmStep: TLabel
            Left = 16
            Top = 206
            Width = 110
            Height = 13
            Caption = 'TX Timeout Step'
            Visible = False
          end
          object cboTXTmStep: TComboBox
            Left = 140
            Top = 202
            Width = 90
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Visible = False
            Items.Strings = (
              '1 Second'
              '2 Second'
              '4 Second'
              '8 Second')
            ItemIndex = 0
            TabOrder = 10
            OnClick = cboTXTmStepClick
          end
        end
        object grpRfInfo: TGroupBox
          Left = 436
          Top = 6
          Width = 413
          Height = 80
          Caption = ''
          TabOrder = 1
          object lblChannelSpace: TLabel
            Left = 16
            Top = 22
            Width = 110
            Height = 13
            Caption = 'Channel Space'
          end
          object edtChannelSpace: TEdit
            Left = 140
            Top = 18
            Width = 80
            Height = 21
            ReadOnly = True
            TabOrder = 0
          end
          object lblChannelSpaceUnit: TLabel
            Left = 226
            Top = 22
            Width = 20
            Height = 13
            Caption = 'KHz'
          end
          object lblOSCFreq: TLabel
            Left = 16
            Top = 52
            Width = 110
            Height = 13
            Caption = 'PLL OSC Frequency'
          end
          object edtOSCFreq: TEdit
            Left = 140
            Top = 48
            Width = 80
            Height = 21
            ReadOnly = True
            TabOrder = 1
          end
          object lblOSCFreqUnit: TLabel
            Left = 226
            Top = 52
            Width = 20
            Height = 13
            Caption = 'MHz'
          end
        end
        object grpStatus: TGroupBox
          Left = 436
          Top = 92
          Width = 413
          Height = 206
          Caption = 'Status'
          TabOrder = 2
          object lblWaveOut: TLabel
            Left = 16
            Top = 26
            Width = 110
            Height = 13
            Caption = 'Wave Out'
          end
          object cboWaveOut: TComboBox
            Left = 140
            Top = 22
            Width = 90
            Height = 21
            Style = csDropDownList
            ItemHeight = 13
            Items.Strings = (
              'Disable'
              '1200 Hz'
              '600  Hz'
              '256  Hz'
              '128  Hz'
              '32   Hz')
            ItemIndex = 0
            TabOrder = 0
            OnClick = cboWaveOutClick
          end
          object chkCtl2: TCheckBox
            Tag = 2
            Left = 16
            Top = 54
            Width = 160
            Height = 17
            Caption = 'Audio Power Enable'
            TabOrder = 1
            OnClick = chkCtl2Click
          end
          object lblSRSSI: TLabel
            Left = 16
            Top = 86
            Width = 110
            Height = 13
            Caption = 'S_RSSI'
          end
          object edtSRSSI: TEdit
            Left = 140
            Top = 82
            Width = 50
            Height = 21
            MaxLength = 3
            TabOrder = 2
            OnEnter = edtHangEnter
            OnExit = edtSRSSIExit
            OnKeyPress = edtDelayKeyPress
          end
          object lblNRSSI: TLabel
            Left = 16
            Top = 116
            Width = 110
            Height = 13
            Caption = 'N_RSSI'
          end
          object edtNRSSI: TEdit
            Left = 140
            Top = 112
            Width = 50
            Height = 21
            MaxLength = 3
            TabOrder = 3
            OnEnter = edtHangEnter
            OnExit = edtNRSSIExit
            OnKeyPress = edtDelayKeyPress
          end
          object lblChannelNum: TLabel
            Left = 16
            Top = 146
            Width = 110
            Height = 13
            Caption = 'Channel Number'
            Visible = False
          end
          object edtChannelNum: TEdit
            Left = 140
            Top = 142
            Width = 50
            Height = 21
            Enabled = False
            Visible = False
            TabOrder = 4
          end
          object chkCtl0: TCheckBox
            Left = 16
            Top = 174
            Width = 160
            Height = 17
            Caption = 'Busy ch lockout'
            Visible = False
            TabOrder = 5
            OnClick = chkCtl0Click
          end
        end
      end
    end
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 617
    Width = 885
    Height = 19
    Panels = <
      item
        Style = psOwnerDraw
        Width = 370
      end
      item
        Text = ' Ready.....'
        Width = 50
      end>
    SimplePanel = False
    SizeGrip = False
    OnDrawPanel = StatusBar1DrawPanel
  end
  object Edit1: TEdit
    Left = 0
    Top = 0
    Width = 0
    Height = 21
    TabOrder = 1
  end
  object PB1: TProgressBar
    Left = 2
    Top = 619
    Width = 366
    Height = 16
    Min = 0
    Max = 100
    Smooth = True
    Visible = False
    TabOrder = 2
  end
  object MainMenu1: TMainMenu
    Images = ImageList1
    object File1: TMenuItem
      Caption = 'File'
      object Open1: TMenuItem
        Caption = 'Open'
        ShortCut = 'Ctrl+O'
        OnClick = Open1Click
      end
      object Save1: TMenuItem
        Caption = 'Save'
        ShortCut = 'Ctrl+S'
        OnClick = Save1Click
      end
      object SaveAs1: TMenuItem
        Caption = 'Save As ...'
        OnClick = SaveAs1Click
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'Exit'
        ShortCut = 'Ctrl+E'
        OnClick = Exit1Click
      end
    end
    object File2: TMenuItem
      Caption = 'File'
      Visible = False
      object Open2: TMenuItem
        Caption = 'Open'
      end
    end
    object Page1: TMenuItem
      Caption = 'Page'
      object mnuNextC: TMenuItem
        Caption = 'Next  Capcode'
        Visible = False
        OnClick = mnuNextCClick
      end
      object BeforeC: TMenuItem
        Caption = 'Previous Capcode'
        Visible = False
        OnClick = BeforeCClick
      end
      object OpenConfig1: TMenuItem
        Caption = 'Config'
        OnClick = OpenConfig1Click
      end
      object InitialCapcode1: TMenuItem
        Caption = 'Initial Capcode'
        OnClick = InitialCapcode1Click
      end
    end
    object ToFlash2: TMenuItem
      Caption = 'Program'
      object Write1: TMenuItem
        Caption = 'Write'
        Enabled = False
        ShortCut = 'F4'
        OnClick = Write1Click
      end
      object Read1: TMenuItem
        Caption = 'Read'
        Enabled = False
        ShortCut = 'F3'
        OnClick = Read1Click
      end
    end
    object About1: TMenuItem
      Caption = 'About'
      OnClick = About1Click
    end
  end
  object ImageList1: TImageList
  end
  object OpenDialog1: TOpenDialog
    Filter = 'Table files (*.tbl)|*.tbl'
    Options = [ofHideReadOnly, ofFileMustExist, ofEnableSizing]
  end
  object SaveDialog1: TSaveDialog
    FileName = 'default.tbl'
    Filter = 'Table files (*.tbl)|*.tbl'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
  end
end
