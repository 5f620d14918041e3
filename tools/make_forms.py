#!/usr/bin/env python3
"""Writes the five form resources of MQ860EN: config/Unit1.dfm, Unit2.dfm, Unit3.dfm, Conn.dfm, frmCapcode.dfm.

The main window repeats the same rows many times (six channel rows, ten capcode rows, four tuning tables of
sixteen rows), so its layout is computed here from a few column and row positions instead of being kept by
hand; the dialogs are described the same way so that all five files share one style. The about box's picture
is a baseline JPEG made here as well (flat 8x8 blocks, which need nothing but DC coefficients), so the files
come out byte for byte the same without an image library.

    python3 tools/make_forms.py          # rewrites the five files
    python3 tools/make_forms.py --check  # exits 1 when a committed file differs from what this writes
"""

import argparse
import pathlib
import sys

CONFIG = pathlib.Path(__file__).resolve().parent.parent / "config"

# ============================================================================================ form text


class Ident(str):
    """An enumeration value, colour, component or method name: written without quotes."""


class Strings(list):
    """A string list: Items.Strings = ( 'a' 'b' )."""


class Collection(list):
    """A collection; each element is a dict of its properties: Panels = < item ... end >."""


class Data(bytes):
    """Binary data in hex: Picture.Data = { ... }."""


class Obj:
    """One component: `object Name: TClass`, its properties in order, and the components it parents."""

    def __init__(self, name, cls, children=(), **props):
        self.name = name
        self.cls = cls
        # Python keywords cannot hold dots: Font_Height stands for Font.Height.
        self.props = [(key.replace("_", "."), value) for key, value in props.items()]
        self.children = list(children)


def quote(text):
    """A Delphi string literal; characters outside printable ASCII become #NNN code points."""
    pieces, run = [], ""
    for ch in text:
        if " " <= ch <= "~":
            run += "''" if ch == "'" else ch
        else:
            if run:
                pieces.append(f"'{run}'")
                run = ""
            pieces.append(f"#{ord(ch)}")
    if run:
        pieces.append(f"'{run}'")
    return "".join(pieces) or "''"


def value_text(value, indent):
    if isinstance(value, bool):
        return "True" if value else "False"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, Ident):
        return str(value)
    if isinstance(value, str):
        return quote(value)
    if isinstance(value, set):
        return "[" + ", ".join(sorted(value)) + "]"
    if isinstance(value, tuple):  # a set whose order matters for reading: written as given
        return "[" + ", ".join(value) + "]"
    if isinstance(value, Strings):
        return "(" + "".join(f"\n{indent}  {quote(s)}" for s in value) + ")"
    if isinstance(value, Collection):
        out = "<"
        for element in value:
            out += f"\n{indent}  item"
            for key, item_value in element.items():
                out += f"\n{indent}    {key} = {value_text(item_value, indent + '    ')}"
            out += f"\n{indent}  end"
        return out + ">"
    if isinstance(value, Data):
        hex_text = value.hex().upper()
        lines = [hex_text[i:i + 64] for i in range(0, len(hex_text), 64)]
        return "{" + "".join(f"\n{indent}  {line}" for line in lines) + "}"
    raise TypeError(f"no form text for {value!r}")


def object_text(obj, indent=""):
    out = f"{indent}object {obj.name}: {obj.cls}\n"
    for key, value in obj.props:
        out += f"{indent}  {key} = {value_text(value, indent + '  ')}\n"
    for child in obj.children:
        out += object_text(child, indent + "  ")
    return out + f"{indent}end\n"


# Windowed controls get a TabOrder in the order they stand in the file, the way the designer numbers them.
TAB_ORDER_CLASSES = {"TPanel", "TGroupBox", "TEdit", "TComboBox", "TCheckBox", "TButton", "TBitBtn",
                     "TPageControl", "TProgressBar"}


def number_tab_orders(obj):
    order = 0
    for child in obj.children:
        if child.cls in TAB_ORDER_CLASSES:
            # Before the events, where the designer writes it.
            at = next((i for i, (key, _) in enumerate(child.props) if key.startswith("On")), len(child.props))
            child.props.insert(at, ("TabOrder", order))
            order += 1
        number_tab_orders(child)


def form_text(form):
    number_tab_orders(form)
    return object_text(form)


def handler_names(obj):
    """The event handlers a form file names, in first-use order (the form class must publish them)."""
    names = []
    for key, value in obj.props:
        if key.startswith("On") and value not in names:
            names.append(str(value))
    for child in obj.children:
        names += [n for n in handler_names(child) if n not in names]
    return names


# ============================================================================================ controls

EDIT_HEIGHT = 21
BUTTON_HEIGHT = 25
LABEL_DROP = 4  # a label's Top below its edit's Top, so that the texts share a baseline
FONT = dict(Font_Color=Ident("clWindowText"), Font_Height=-11, Font_Name="MS Sans Serif", Font_Style=set())


def label(name, left, top, caption, size=None, **props):
    """A label; with a size it keeps that size (AutoSize off) instead of fitting its text."""
    bounds = dict(Width=size[0], Height=size[1]) if size else {}
    fixed = dict(AutoSize=False) if size else {}
    return Obj(name, "TLabel", Left=left, Top=top, **bounds, **fixed, Caption=caption, **props)


def row_label(name, left, top, caption, width, **props):
    """A label beside an edit or combo of the same row."""
    return Obj(name, "TLabel", Left=left, Top=top + LABEL_DROP, Width=width, Height=13, Caption=caption, **props)


def number_label(name, left, top, caption, width, tag=0, **props):
    """A right-aligned row number whose text changes with the page shown."""
    return Obj(name, "TLabel", **tagged(tag), Left=left, Top=top + LABEL_DROP, Width=width, Height=13,
               Alignment=Ident("taRightJustify"), AutoSize=False, Caption=caption, **props)


def tagged(tag):
    return {"Tag": tag} if tag else {}


def edit(name, left, top, width, tag=0, height=EDIT_HEIGHT, **props):
    return Obj(name, "TEdit", **tagged(tag), Left=left, Top=top, Width=width, Height=height, **props)


def combo(name, left, top, width, items, index=0, tag=0, **props):
    events = {k: v for k, v in props.items() if k.startswith("On")}
    others = {k: v for k, v in props.items() if not k.startswith("On")}
    return Obj(name, "TComboBox", **tagged(tag), Left=left, Top=top, Width=width, Height=EDIT_HEIGHT,
               Style=Ident("csDropDownList"), ItemHeight=13, **others, Items_Strings=Strings(items),
               ItemIndex=index, **events)


def button(name, left, top, width, caption, **props):
    return Obj(name, "TButton", Left=left, Top=top, Width=width, Height=BUTTON_HEIGHT, Caption=caption, **props)


def check(name, left, top, width, caption, tag=0, **props):
    return Obj(name, "TCheckBox", **tagged(tag), Left=left, Top=top, Width=width, Height=17, Caption=caption,
               **props)


def group(name, left, top, width, height, caption, children, tag=0, **props):
    return Obj(name, "TGroupBox", children, **tagged(tag), Left=left, Top=top, Width=width, Height=height,
               Caption=caption, **props)


def numeric_edit(name, left, top, width, on_enter, on_exit, tag=0, **props):
    """A number edit of the main window: cleared on entry, digits only, checked when left."""
    return edit(name, left, top, width, tag, **props, OnEnter=Ident(on_enter), OnExit=Ident(on_exit),
                OnKeyPress=Ident("edtDelayKeyPress"))


# ============================================================================================ main window

FORM_WIDTH, FORM_HEIGHT = 893, 682
CLIENT_WIDTH = 885         # inside the sizing frame
STATUS_TOP = 617           # client height less the status bar
# A margin of form surface around the raised panel, where moving the mouse reaches the form's own handler.
PANEL_BOUNDS = (4, 4, 877, 609)
SHEET_LEFT = 8             # margin inside a tab sheet
SHEET_WIDTH = 857          # a tab sheet's width inside the page control

BANDS = ["135 MHz - 174 MHz", "430 MHz - 439 MHz", "440 MHz - 470 MHz"]
PROTOCOLS = ["QVTAP", "IPage 2 Personal Edition", "WaveWare Paging System TAP", "Programming", "QVCOMP2",
             "POCSAG TEXT", "POCSAG Numeric", "COMP2", "COMP1", "SCOPE", "CID_TAP", "WaveWare Protocol"]
CHANNEL_PAGES = ["Channel#  0 - 5", "Channel#  6 - 10", "Channel#  12 - 15"]
CAPCODE_PAGES = ["CapCode#    1 -- 10", "CapCode#   11 -- 20", "CapCode#   21 -- 30", "CapCode#   31 -- 40",
                 "CapCode#   41 -- 50", "CapCode#   51 -- 60", "CapCode#   61 -- 70", "CapCode#   71 -- 80",
                 "CapCode#   81 -- 90", "CapCode#   91 -- 99", "CapCode#   100 -- 900"]
TUNING_GROUPS = ["1 - 16", "17 - 32", "33 - 48", "49 - 64"]


def top_strip():
    """The serial-number box and the strip with band, COM port, link and reset buttons and version."""
    serial = group("gropuSerialNo", 6, 4, 196, 54, "Serial No.", [
        # The themed label: its own font, an automatic height and the shared hover timer.
        Obj("lblSerialNo", "TTBKLabel", Left=8, Top=24, Width=40, Height=17, Caption="S/N\uff1a",
            Font_Color=Ident("clWindowText"), Font_Height=-15, Font_Name="Arial", ParentFont=False),
        edit("edtSerialNo", 44, 22, 142, MaxLength=14,
             OnEnter=Ident("edtSerialNoEnter"), OnKeyDown=Ident("edtSerialNoKeyDown")),
    ])
    inner_top, box_height = 8, 42
    button_top = inner_top + (box_height - BUTTON_HEIGHT) // 2 + 2
    strip = group("GroupBox11", 208, 4, 663, 54, "", [
        # The range text and the band choice share one place; the link road brings one of them to the front.
        group("grpFreq", 8, inner_top, 190, box_height, "Range Of Frequency", [
            edit("edtFreqRange", 8, 15, 174, ReadOnly=True),
            combo("cboFreq", 8, 15, 174, BANDS, OnClick=Ident("cboFreqClick")),
        ]),
        group("grpComPort", 204, inner_top, 96, box_height, "COM Port", [
            combo("cboComPort", 8, 15, 80, [f"COM {n}" for n in range(1, 17)], DropDownCount=16,
                  OnClick=Ident("cboComPortClick")),
        ]),
        button("btnLink", 310, button_top, 75, "Link", OnClick=Ident("btnLinkClick")),
        button("btReset", 391, button_top, 75, "Reset", Enabled=False, OnClick=Ident("btResetClick")),
        button("btnResetLink", 472, button_top, 85, "RESET+LINK", OnClick=Ident("btnResetLinkClick")),
        group("grpVersion", 565, inner_top, 90, box_height, "Ver.", [
            edit("edtVersion", 8, 15, 50, ReadOnly=True),
            edit("edtROHS", 62, 15, 20, ReadOnly=True, Text="R", Visible=False),
        ]),
    ], OnMouseMove=Ident("GroupBox11MouseMove"))
    return [serial, strip]


def channel_sheet():
    """Six channel rows (RX, TX, power, source, protocol) and the page navigation."""
    rows = []
    row_height, row_pitch = 58, 66
    for r in range(6):
        n = r + 1
        top = 22
        rows.append(group(f"GroupFreq{n}", SHEET_LEFT, 8 + r * row_pitch, 841, row_height, f"Channel {r}", [
            row_label(f"lblRX{n}", 16, top, "RX", 18),
            numeric_edit(f"edtRX{n}", 38, top, 66, "edtRX1Enter", "edtRX1Exit", tag=r, MaxLength=7),
            row_label(f"lblRXUnit{n}", 107, top, "00Hz", 26),
            row_label(f"lblTX{n}", 156, top, "TX", 18),
            numeric_edit(f"edtTX{n}", 178, top, 66, "edtRX1Enter", "edtTX1Exit", tag=r, MaxLength=7),
            row_label(f"lblTXUnit{n}", 247, top, "00Hz", 26),
            row_label(f"lblPower{n}", 300, top, "Power", 30),
            combo(f"cboHiLo{n}", 336, top, 56, ["Hi", "Lo"], tag=r, OnClick=Ident("cboHiLo1Click")),
            row_label(f"lblSource{n}", 414, top, "Source", 36),
            combo(f"cboSource{n}", 456, top, 88, ["WB_MOD", "NB_MOD"], tag=r, OnClick=Ident("cboSource1Click")),
            row_label(f"lblProtocol{n}", 566, top, "Protocol", 42),
            combo(f"cboTAPS{n}", 614, top, 212, PROTOCOLS, tag=r, DropDownCount=12,
                  OnClick=Ident("cboTAPS1Click")),
        ], tag=r))
    nav_top = 8 + 6 * row_pitch + 6
    nav_left = (SHEET_WIDTH - (100 + 8 + 150 + 8 + 100)) // 2
    rows += [
        button("btnBeforeC", nav_left, nav_top, 100, "Previous Page", OnClick=Ident("btnBeforeCClick")),
        combo("cboFreqSelect", nav_left + 108, nav_top + 2, 150, CHANNEL_PAGES,
              OnClick=Ident("cboFreqSelectClick")),
        button("btnNextC", nav_left + 266, nav_top, 100, "Next Page", OnClick=Ident("btnNextCClick")),
    ]
    return Obj("TabSheet2", "TTabSheet", rows, Caption="Channel Page 1", OnMouseMove=Ident("TabSheet2MouseMove"))


def protocol_sheet():
    """Input protocol options; the notes say which protocols use the controls beside them."""
    label_left, combo_left, note_left, width = 24, 150, 272, 110
    cid_note = "(Use for Protocol CID_TAP Only)"
    pocsag_note = "(Use for Protocols : POCSAG TEXT\u3001POCSAG Numeric\u3001CID_TAP)"

    def row(index):
        return 56 + index * 32

    return Obj("TabSheet4", "TTabSheet", [
        check("chkCtl1", label_left, 20, 160, "Invert Polarity", tag=1, OnClick=Ident("chkCtl1Click")),
        row_label("lblUARtBaud", label_left, row(0), "UART_baud", 110),
        combo("cboUARtBaud", combo_left, row(0), width,
              ["1200 bps", "2400 bps", "4800 bps", "9600 bps", "12800 bps", "19200 bps"],
              OnClick=Ident("cboUARtBaudClick")),
        row_label("lblUARtData", label_left, row(1), "UART_data", 110),
        combo("cboUARtData", combo_left, row(1), width, ["7,E,1", "8,N,1"], OnClick=Ident("cboUARtDataClick")),
        row_label("lblPBaud", label_left, row(2), "Baud Rate", 110),
        combo("cboPBaud", combo_left, row(2), width, ["512  bps", "1200 bps", "2400 bps"],
              OnClick=Ident("cboPBaudClick")),
        row_label("lblPBaudNote", note_left, row(2), pocsag_note, 330),
        row_label("lblEncoderType", label_left, row(3), "Encoder Type", 110),
        combo("cboEncoderType", combo_left, row(3), width, ["Alpha", "Numeric", "Tone Only"],
              OnClick=Ident("cboEncoderTypeClick")),
        row_label("lblEncoderTypeNote", note_left, row(3), cid_note, 170),
        row_label("lblFunBit", label_left, row(4), "FunBit", 110),
        combo("cboFunBit", combo_left, row(4), width, ["0  0 (A)", "0  1 (B)", "1  0 (C)", "1  1 (D)"],
              OnClick=Ident("cboFunBitClick")),
        row_label("lblFunBitNote", note_left, row(4), cid_note, 170),
        # Kept but not offered: the POCSAG type follows the protocol chosen per channel.
        row_label("lblPType", label_left, row(5), "POCSAG Type", 110, Visible=False),
        combo("cboPType", combo_left, row(5), width, ["Text", "Numeric"], Visible=False,
              OnClick=Ident("cboPTypeClick")),
    ], Caption="Protocol Setting")


def capcode_sheet():
    """Ten capcode rows (entry number, address, type, baud, FunBit) with the page choice above them."""
    index_w, addr_w, type_w, baud_w, func_w, gap = 40, 90, 100, 100, 70, 16
    table_w = index_w + addr_w + type_w + baud_w + func_w + 4 * gap
    x_index = (SHEET_WIDTH - table_w) // 2
    x_addr = x_index + index_w + gap
    x_type = x_addr + addr_w + gap
    x_baud = x_type + type_w + gap
    x_func = x_baud + baud_w + gap
    nav_top, head_top, first_row, pitch = 12, 48, 68, 30

    def speed_button(name, left, caption, hint, handler):
        return Obj(name, "TSpeedButton", Left=left, Top=nav_top, Width=25, Height=22, Hint=hint, Caption=caption,
                   ParentShowHint=False, ShowHint=True, OnClick=Ident(handler))

    children = [
        speed_button("SpeedButton1", x_addr, "<", "Previous Capcode Page", "BeforeCClick"),
        combo("cboCapNo", x_addr + 31, nav_top, 160, CAPCODE_PAGES, DropDownCount=11, OnClick=Ident("cboCapNoClick")),
        speed_button("SpeedButton2", x_addr + 197, ">", "Next Capcode Page", "mnuNextCClick"),
        number_label("lblHeadIndex", x_index, head_top - LABEL_DROP, "No.", index_w),
        label("lblHeadAddr", x_addr, head_top, "Capcode"),
        label("lblHeadType", x_type, head_top, "Type"),
        label("lblHeadBaud", x_baud, head_top, "Baud"),
        label("lblHeadFunc", x_func, head_top, "FunBit"),
    ]
    for r in range(10):
        n, top = r + 1, first_row + r * pitch
        children += [
            number_label(f"labIndex{n}", x_index, top, str(n), index_w, tag=r),
            edit(f"edtAddr{n}", x_addr, top, addr_w, tag=r, MaxLength=7, OnEnter=Ident("edtAddrEnter"),
                 OnExit=Ident("edtAddrExit"), OnKeyPress=Ident("edtAddrKeyPress")),
            combo(f"cboType{n}", x_type, top, type_w, ["Alpha", "Numeric", "Tone"], tag=r,
                  OnClick=Ident("cboType1Click")),
            combo(f"cboBaud{n}", x_baud, top, baud_w, ["512 bps", "1200 bps", "2400 bps"], index=1, tag=r,
                  OnClick=Ident("cboBaud1Click")),
            combo(f"cboFunc{n}", x_func, top, func_w, ["0  0", "0  1", "1  0", "1  1"], tag=r,
                  OnClick=Ident("cboFunc1Click")),
        ]
    return Obj("TabSheet1", "TTabSheet", children, Caption="Pager DataBase 1", TabVisible=False)


def tuning_sheet():
    """Tuning range and step, the VCO/BPF file buttons, and the four tables of sixteen rows."""
    freq_box = group("grpFreqSetting", SHEET_LEFT, 6, 232, 214, "Frequency Setting", [
        label("lblStartFreq", 12, 22, "Start Frequency"),
        numeric_edit("edtStartFreq", 12, 38, 120, "edtVcoRX1Enter", "edtStartFreqExit", MaxLength=9),
        row_label("lblStartFreqUnit", 138, 38, "Hz", 14),
        label("lblStopFreq", 12, 70, "Stop Frequency"),
        numeric_edit("edtStopFreq", 12, 86, 120, "edtVcoRX1Enter", "edtStartFreqExit", tag=1, MaxLength=9),
        row_label("lblStopFreqUnit", 138, 86, "Hz", 14),
        label("lblFreqStep", 12, 118, "Frequency Step"),
        combo("cboFreqStep", 12, 134, 80, ["500 K", "1   M"], OnClick=Ident("cboFreqStepClick")),
        button("btnRFOpen", 12, 174, 75, "Open", OnClick=Ident("btnRFOpenClick")),
        button("btnRFSave", 95, 174, 75, "Save", OnClick=Ident("btnRFSaveClick")),
    ])
    tables = []
    for t, (key, caption) in enumerate([("VcoRX", "VCO_RX"), ("VcoTX", "VCO_TX"), ("BpfRX", "BPF_RX"),
                                        ("BpfTX", "BPF_TX")]):
        rows = [combo(f"cbo{key}", 42, 20, 90, TUNING_GROUPS, tag=t, OnClick=Ident("cboVcoRXClick"))]
        for r in range(16):
            top = 50 + r * 26
            rows += [
                number_label(f"lbl{key}{r + 1}", 8, top, str(r + 1), 26, tag=r),
                numeric_edit(f"edt{key}{r + 1}", 42, top, 90, "edtVcoRX1Enter", f"edt{key}1Exit", tag=r),
            ]
        tables.append(group(f"grp{key}", 248 + t * 152, 6, 146, 472, caption, rows))
    return Obj("TabSheet5", "TTabSheet", [freq_box] + tables, Caption="VCO/BPF", TabVisible=False)


def system_sheet():
    """System bytes, the RF limits read from the transmitter, and the status options."""
    lx, cx, pitch = 16, 140, 30

    def row(index, first=22):
        return first + index * pitch

    system = [
        row_label("lblLOFreq", lx, row(0), "LO Frequency", 110),
        combo("cboRXFreq", cx, row(0), 80, ["+45M", "+21.4M", "\u81ea\u8a02", "-21.4M", "-45M"], index=4,
              OnClick=Ident("cboRXFreqClick")),
        edit("edtFreq", cx + 88, row(0), 90, Text="-45000000", Visible=False, OnExit=Ident("edtFreqExit"),
             OnKeyPress=Ident("edtFreqKeyPress")),
        row_label("lblOFFDelay", lx, row(1), "OFF Delay", 110),
        numeric_edit("edtOFFDelay", cx, row(1), 50, "edtHangEnter", "edtOFFDelayExit", MaxLength=3),
        row_label("lblPreamble", lx, row(2), "Preamble Length", 110),
        numeric_edit("edtPreamble", cx, row(2), 50, "edtHangEnter", "edtPreambleExit", MaxLength=3),
        row_label("lblDelay", lx, row(3), "Delay Byte", 110),
    ]
    system += [numeric_edit(f"edtDelay{d + 1}", cx + d * 48, row(3), 42, "edtDelay1Enter", "edtDelayExit",
                            tag=d, MaxLength=3) for d in range(4)]
    # Kept for the settings they hold, not offered: hang time and the TX time-out counter and step.
    system += [
        row_label("lblHang", lx, row(4), "Hang on", 110, Visible=False),
        numeric_edit("edtHang", cx, row(4), 50, "edtHangEnter", "edtHangExit", MaxLength=2, Visible=False),
        row_label("lblTXTimeout", lx, row(5), "TX Timeout Counter", 110, Visible=False),
        numeric_edit("edtTXTimeout", cx, row(5), 50, "edtHangEnter", "edtTXTimeoutExit", Visible=False),
        row_label("lblTXTmStep", lx, row(6), "TX Timeout Step", 110, Visible=False),
        combo("cboTXTmStep", cx, row(6), 90, ["1 Second", "2 Second", "4 Second", "8 Second"], Visible=False,
              OnClick=Ident("cboTXTmStepClick")),
    ]
    rf_info = group("grpRfInfo", 436, 6, 413, 80, "", [
        row_label("lblChannelSpace", lx, row(0, 18), "Channel Space", 110),
        edit("edtChannelSpace", cx, row(0, 18), 80, ReadOnly=True),
        row_label("lblChannelSpaceUnit", cx + 86, row(0, 18), "KHz", 20),
        row_label("lblOSCFreq", lx, row(1, 18), "PLL OSC Frequency", 110),
        edit("edtOSCFreq", cx, row(1, 18), 80, ReadOnly=True),
        row_label("lblOSCFreqUnit", cx + 86, row(1, 18), "MHz", 20),
    ])
    status = group("grpStatus", 436, 92, 413, 206, "Status", [
        row_label("lblWaveOut", lx, row(0), "Wave Out", 110),
        combo("cboWaveOut", cx, row(0), 90, ["Disable", "1200 Hz", "600  Hz", "256  Hz", "128  Hz", "32   Hz"],
              OnClick=Ident("cboWaveOutClick")),
        check("chkCtl2", lx, row(1) + 2, 160, "Audio Power Enable", tag=2, OnClick=Ident("chkCtl2Click")),
        row_label("lblSRSSI", lx, row(2), "S_RSSI", 110),
        numeric_edit("edtSRSSI", cx, row(2), 50, "edtHangEnter", "edtSRSSIExit", MaxLength=3),
        row_label("lblNRSSI", lx, row(3), "N_RSSI", 110),
        numeric_edit("edtNRSSI", cx, row(3), 50, "edtHangEnter", "edtNRSSIExit", MaxLength=3),
        # Kept for the settings they hold, not offered.
        row_label("lblChannelNum", lx, row(4), "Channel Number", 110, Visible=False),
        edit("edtChannelNum", cx, row(4), 50, Enabled=False, Visible=False),
        check("chkCtl0", lx, row(5) + 2, 160, "Busy ch lockout", Visible=False, OnClick=Ident("chkCtl0Click")),
    ])
    # The system box reaches as far down as the two boxes beside it.
    system_box = group("grpSystem", SHEET_LEFT, 6, 420, 292, "System", system)
    return Obj("TabSheet3", "TTabSheet", [system_box, rf_info, status], Caption="System Config")


def main_menu():
    def item(name, caption, **props):
        return Obj(name, "TMenuItem", Caption=caption, **props)

    return Obj("MainMenu1", "TMainMenu", [
        Obj("File1", "TMenuItem", [
            item("Open1", "Open", ShortCut="Ctrl+O", OnClick=Ident("Open1Click")),
            item("Save1", "Save", ShortCut="Ctrl+S", OnClick=Ident("Save1Click")),
            item("SaveAs1", "Save As ...", OnClick=Ident("SaveAs1Click")),
            item("N1", "-"),
            item("Exit1", "Exit", ShortCut="Ctrl+E", OnClick=Ident("Exit1Click")),
        ], Caption="File"),
        Obj("File2", "TMenuItem", [item("Open2", "Open")], Caption="File", Visible=False),
        Obj("Page1", "TMenuItem", [
            item("mnuNextC", "Next  Capcode", Visible=False, OnClick=Ident("mnuNextCClick")),
            item("BeforeC", "Previous Capcode", Visible=False, OnClick=Ident("BeforeCClick")),
            item("OpenConfig1", "Config", OnClick=Ident("OpenConfig1Click")),
            item("InitialCapcode1", "Initial Capcode", OnClick=Ident("InitialCapcode1Click")),
        ], Caption="Page"),
        Obj("ToFlash2", "TMenuItem", [
            item("Write1", "Write", Enabled=False, ShortCut="F4", OnClick=Ident("Write1Click")),
            item("Read1", "Read", Enabled=False, ShortCut="F3", OnClick=Ident("Read1Click")),
        ], Caption="Program"),
        item("About1", "About", OnClick=Ident("About1Click")),
    ], Images=Ident("ImageList1"))


def main_form():
    left, top, width, height = PANEL_BOUNDS
    pages = Obj("pacCapMsg", "TPageControl", [
        channel_sheet(), protocol_sheet(), capcode_sheet(), tuning_sheet(), system_sheet(),
    ], Left=6, Top=78, Width=865, Height=525, ActivePage=Ident("TabSheet2"),
        OnChange=Ident("pacCapMsgChange"), OnMouseMove=Ident("pacCapMsgMouseMove"))
    panel = Obj("Panel1", "TPanel", top_strip() + [
        label("lblFilename", 10, 62, "", (857, 13)),
        pages,
    ], Left=left, Top=top, Width=width, Height=height, BevelOuter=Ident("bvRaised"))
    status_bar = Obj("StatusBar1", "TStatusBar", Left=0, Top=STATUS_TOP, Width=CLIENT_WIDTH, Height=19,
                     Panels=Collection([
                         {"Style": Ident("psOwnerDraw"), "Width": 370},
                         {"Text": " Ready.....", "Width": 50},
                     ]), SimplePanel=False, SizeGrip=False, OnDrawPanel=Ident("StatusBar1DrawPanel"))
    return Obj("Form1", "TForm1", [
        panel,
        status_bar,
        # The focus sink: taking the focus makes the pending edit's exit check run.
        edit("Edit1", 0, 0, 0),
        # Shown inside the status bar's first panel while a device road runs.
        Obj("PB1", "TProgressBar", Left=2, Top=STATUS_TOP + 2, Width=366, Height=16, Min=0, Max=100,
            Smooth=True, Visible=False),
        main_menu(),
        Obj("ImageList1", "TImageList"),
        Obj("OpenDialog1", "TOpenDialog", Filter="Table files (*.tbl)|*.tbl",
            Options=("ofHideReadOnly", "ofFileMustExist", "ofEnableSizing")),
        Obj("SaveDialog1", "TSaveDialog", FileName="default.tbl", Filter="Table files (*.tbl)|*.tbl",
            Options=("ofOverwritePrompt", "ofHideReadOnly", "ofEnableSizing")),
    ], Left=192, Top=114, Width=FORM_WIDTH, Height=FORM_HEIGHT, Caption="MQ860EN V1.4.3",
        Color=Ident("clBtnFace"), **FONT, Menu=Ident("MainMenu1"), OldCreateOrder=False,
        Position=Ident("poScreenCenter"), OnCreate=Ident("FormCreate"), OnMouseMove=Ident("FormMouseMove"),
        OnResize=Ident("FormResize"), OnShortCut=Ident("FormShortCut"), OnShow=Ident("FormShow"),
        PixelsPerInch=96, TextHeight=13)


# ============================================================================================ dialogs


def dialog(name, cls, caption, client_width, client_height, children, leading=None, **events):
    """A fixed-size dialog centred on the screen; `leading` holds ActiveControl and BorderIcons."""
    return Obj(name, cls, children, Left=245, Top=108, **(leading or {}), BorderStyle=Ident("bsDialog"),
               Caption=caption, ClientHeight=client_height, ClientWidth=client_width, Color=Ident("clBtnFace"),
               **FONT, OldCreateOrder=False, Position=Ident("poScreenCenter"), **events, PixelsPerInch=96,
               TextHeight=13)


def about_box():
    # Cursor -21 is crHandPoint; the reader takes cursors as numbers.
    link = dict(Cursor=-21, Font_Color=Ident("clBlue"), Font_Height=-11, Font_Name="MS Sans Serif",
                Font_Style={"fsUnderline"}, ParentFont=False)
    panel = Obj("Panel1", "TPanel", [
        Obj("imgPicture", "TImage", Left=8, Top=8, Width=65, Height=57, Picture_Data=Data(picture_data()),
            Stretch=True),
        label("lblProduct", 88, 16, "MQ860EN", Font_Color=Ident("clWindowText"), Font_Height=-13,
              Font_Name="MS Sans Serif", Font_Style={"fsBold"}, ParentFont=False),
        label("lblVersion", 88, 40, "Version 1.4.3"),
        label("lblNotice", 8, 76, "Configuration and programming tool for the MQ860 POCSAG paging transmitter.",
              (266, 26), WordWrap=True),
        label("lblUrl", 8, 112, "www.example.com", (266, 13), **link, OnClick=Ident("lblUrlClick"),
              OnMouseEnter=Ident("lblUrlMouseEnter"), OnMouseLeave=Ident("lblUrlMouseLeave")),
        label("lblEmail", 8, 132, "support@example.com", (266, 13), **link, OnClick=Ident("lblEmailClick"),
              OnMouseEnter=Ident("lblEmailMouseEnter"), OnMouseLeave=Ident("lblEmailMouseLeave")),
    ], Left=8, Top=8, Width=282, Height=161, BevelInner=Ident("bvRaised"), BevelOuter=Ident("bvLowered"))
    return dialog("AboutBox", "TAboutBox", "About", 298, 213, [
        panel,
        button("btnOK", 111, 178, 75, "OK", Default=True, ModalResult=1),
    ])


def password_dialog():
    return dialog("Config_PwdDlg", "TConfig_PwdDlg", "Password Dialog", 233, 96, [
        label("Label1", 8, 9, "Enter password:"),
        edit("edtPwd", 8, 27, 217, CharCase=Ident("ecUpperCase"), PasswordChar="*"),
        button("btnOK", 62, 59, 75, "OK", Default=True, OnClick=Ident("btnOKClick")),
        button("btnCancel", 150, 59, 75, "Cancel", Cancel=True, ModalResult=2),
    ], leading=dict(ActiveControl=Ident("edtPwd"), BorderIcons=set()), OnShow=Ident("FormShow"))


def connection_dialog():
    return dialog("frmConn", "TfrmConn", "Connection", 260, 100, [
        label("Label1", 24, 24, "Connection ......"),
        Obj("BitBtn1", "TBitBtn", Left=92, Top=60, Width=75, Height=BUTTON_HEIGHT, Kind=Ident("bkCancel"),
            OnClick=Ident("BitBtn1Click")),
        Obj("Timer1", "TTimer", Enabled=False, Interval=100, OnTimer=Ident("Timer1Timer")),
    ], OnClose=Ident("FormClose"), OnShow=Ident("FormShow"))


def capcode_dialog():
    def fill_group(n, caption, top, start, on_exit):
        return group(f"GroupBox{n}", 12, top, 306, 88, caption, [
            row_label(f"lblStartCap{n}", 14, 24, "Start Capcode", 80),
            edit(f"edtStartCap{n}", 108, 24, 100, Text=start, OnEnter=Ident("edtStartCap1Enter"),
                 OnExit=Ident(on_exit), OnKeyPress=Ident("edtStartCap1KeyPress")),
            row_label(f"lblCapStep{n}", 14, 54, "Capcode Step", 80),
            combo(f"cboCapStep{n}", 108, 54, 60, [str(s) for s in range(1, 9)]),
            button(f"btnOK{n}", 222, 39, 70, "OK", OnClick=Ident(f"btnOK{n}Click")),
        ])

    panel = Obj("Panel1", "TPanel", [
        # The focus sink: taking the focus makes the pending edit's exit check run.
        edit("edtNull", 4, 4, 1, height=1, BorderStyle=Ident("bsNone")),
        fill_group(1, "Initial Capcode ( 0 ~ 99 )", 10, "1234560", "edtStartCap1Exit"),
        fill_group(2, "Initial Capcode ( 100 ~ 900 )", 108, "0000100", "edtStartCap2Exit"),
        button("btnExit", 243, 208, 75, "Exit", OnClick=Ident("btnExitClick")),
    ], Left=0, Top=0, Width=330, Height=246, Align=Ident("alClient"), OnMouseMove=Ident("Panel1MouseMove"))
    return dialog("fmCapcode", "TfmCapcode", "Initial Capcode", 330, 246, [panel])


# ============================================================================================ picture

PICTURE_WIDTH, PICTURE_HEIGHT = 2048, 1536  # pixels; drawn in flat 8x8 blocks
BLOCKS_X, BLOCKS_Y = PICTURE_WIDTH // 8, PICTURE_HEIGHT // 8


def picture_block(bx, by):
    """RGB of one 8x8 block: a transmitter mast with a beacon and radio waves over sky and ground."""
    cx, beacon_y, ground_y = BLOCKS_X // 2, 44, 160
    dx, dy = bx - cx, by - beacon_y
    dist2 = dx * dx + dy * dy
    # Beacon.
    if dist2 <= 7 * 7:
        return (250, 70, 40) if dist2 > 3 * 3 else (255, 230, 120)
    # Mast: two legs from the beacon to the ground, with cross braces.
    if beacon_y < by < ground_y + 8:
        half = (by - beacon_y) * 30 // (ground_y - beacon_y)
        on_leg = abs(abs(dx) - half) <= 3
        brace = abs(dx) <= half and (by - beacon_y) % 24 in (0, 1, 2, 3)
        if on_leg or brace:
            return (235, 235, 235) if ((by - beacon_y) // 12) % 2 else (200, 40, 40)
    # Radio waves: three arcs on each side of the beacon.
    if abs(dy) * 10 <= abs(dx) * 12:
        for radius in (20, 34, 48):
            if (radius - 3) ** 2 <= dist2 <= (radius + 3) ** 2:
                return (255, 215, 70)
    # The sky and the ground change shade once per row of 16-pixel MCUs, which keeps the file small.
    row = by - by % 2
    if by >= ground_y:
        shade = (row - ground_y) * 30 // (BLOCKS_Y - ground_y)
        return (50 - shade, 110 - shade, 60 - shade)
    # Sky, darker at the top.
    t = row * 256 // ground_y
    return (20 + 100 * t // 256, 60 + 120 * t // 256, 140 + 90 * t // 256)


def ycbcr(rgb):
    r, g, b = rgb
    y = 0.299 * r + 0.587 * g + 0.114 * b
    cb = 128 - 0.168736 * r - 0.331264 * g + 0.5 * b
    cr = 128 + 0.5 * r - 0.418688 * g - 0.081312 * b
    return tuple(min(255, max(0, int(round(v)))) for v in (y, cb, cr))


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, code, length):
        for shift in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((code >> shift) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)  # byte stuffing
                self.acc = self.count = 0

    def flush(self):
        if self.count:
            pad = 8 - self.count
            self.put((1 << pad) - 1, pad)


def huffman_codes(bits, symbols):
    """Canonical codes from the DHT counts per length (1..16)."""
    codes, code, k = {}, 0, 0
    for length, count in enumerate(bits, start=1):
        for _ in range(count):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


def segment(marker, payload):
    return bytes([0xFF, marker]) + (len(payload) + 2).to_bytes(2, "big") + payload


def encode_jpeg():
    """A baseline JFIF file, YCbCr 4:2:0, in which every 8x8 block is flat, so each block is its DC
    difference and an end-of-block. The tables are made for that: one quantiser of 8 for DC (a flat
    block's DC is 8 x (value - 128), so it comes back exactly), a DC code of one bit for 'no change'
    and an AC table holding only end-of-block."""
    dc_bits = [1, 0, 0, 0, 8] + [0] * 11
    dc_symbols = list(range(9))
    ac_bits = [1] + [0] * 15
    ac_symbols = [0x00]
    dc_codes = huffman_codes(dc_bits, dc_symbols)
    eob_code = huffman_codes(ac_bits, ac_symbols)[0x00]

    blocks = [[ycbcr(picture_block(bx, by)) for bx in range(BLOCKS_X)] for by in range(BLOCKS_Y)]
    writer = BitWriter()
    previous = [0, 0, 0]

    def put_block(component, value):
        diff = (value - 128) - previous[component]
        previous[component] = value - 128
        size = abs(diff).bit_length()
        writer.put(*dc_codes[size])
        if size:
            writer.put(diff if diff > 0 else diff + (1 << size) - 1, size)
        writer.put(*eob_code)

    for my in range(BLOCKS_Y // 2):
        for mx in range(BLOCKS_X // 2):
            quad = [blocks[2 * my + j][2 * mx + i] for j in (0, 1) for i in (0, 1)]
            for block in quad:
                put_block(0, block[0])
            for component in (1, 2):
                put_block(component, (sum(b[component] for b in quad) + 2) // 4)
    writer.flush()

    quant = bytes([8] + [1] * 63)
    frame = bytes([8]) + PICTURE_HEIGHT.to_bytes(2, "big") + PICTURE_WIDTH.to_bytes(2, "big") + bytes(
        [3, 1, 0x22, 0, 2, 0x11, 0, 3, 0x11, 0])
    tables = bytes([0x00]) + bytes(dc_bits) + bytes(dc_symbols) + bytes([0x10]) + bytes(ac_bits) + bytes(ac_symbols)
    scan = bytes([3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0])
    return (b"\xFF\xD8"
            + segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
            + segment(0xDB, bytes([0x00]) + quant)
            + segment(0xC0, frame)
            + segment(0xC4, tables)
            + segment(0xDA, scan)
            + bytes(writer.out)
            + b"\xFF\xD9")


def picture_data():
    """TPicture data: the graphic's class name as a short string, then the JPEG file."""
    name = b"TJPEGImage"
    return bytes([len(name)]) + name + encode_jpeg()


# ============================================================================================ main

FORMS = {
    "Unit1.dfm": main_form,
    "Unit2.dfm": about_box,
    "Unit3.dfm": password_dialog,
    "Conn.dfm": connection_dialog,
    "frmCapcode.dfm": capcode_dialog,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    parser.add_argument("--handlers", action="store_true", help="list the event handlers each form names")
    args = parser.parse_args()
    stale = []
    for file_name, build in FORMS.items():
        form = build()
        if args.handlers:
            print(f"{form.cls}: {', '.join(handler_names(form))}")
            continue
        text = form_text(form)
        path = CONFIG / file_name
        if args.check:
            if not path.exists() or path.read_text(encoding="ascii") != text:
                stale.append(file_name)
        else:
            path.write_text(text, encoding="ascii")
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
