// The resource ids of the chart program; the texts live in its language
// module (Chart.rc, "Plotverbis_ENG").
#pragma once

constexpr unsigned IDR_CHARTFRAME = 128;    // the frame's menu and template strings
constexpr unsigned IDR_CHARTPOPUPS = 167;   // the chart's context menus
constexpr unsigned IDD_ABOUTBOX = 100;
constexpr unsigned IDS_NO_SOCKETS = 104;
constexpr unsigned IDS_NO_OLE = 59407;
constexpr unsigned IDS_NO_CHART_CONTROL = 59408;
constexpr unsigned IDS_NO_SPREAD = 59409;
constexpr unsigned IDS_SPREAD_NOT_FOR_LINE = 59410;
constexpr unsigned IDS_SAVE_CHANGES = 59413;     // one text argument, the file's name
constexpr unsigned IDS_CHART_FILE_FILTER = 59414;
constexpr unsigned IDS_CHART_FILE_EXT = 59415;
constexpr unsigned IDS_SPREAD_MISSING = 59416;
constexpr unsigned IDS_SPREAD_DESCRIPTION = 59417;
constexpr unsigned IDS_SAVE_FAILED = 59418;      // one text argument, the file's name
constexpr unsigned IDS_DIALOG_NEW_CHART = 59419;
constexpr unsigned IDS_DIALOG_CHART_FILE = 59420;
constexpr unsigned IDS_DIALOG_CHART = 59421;
constexpr unsigned IDS_MONTH_DAY_FIRST = 59422;  // to 59433: a month's "%s" of the day
constexpr unsigned IDS_MONTH_NAME_FIRST = 59434; // to 59445
constexpr unsigned IDS_MENU_WINDOW_RESTORE = 59465;
constexpr unsigned IDS_MENU_WINDOW_MOVE = 59466;
constexpr unsigned IDS_MENU_WINDOW_MAXIMISE = 59467;
constexpr unsigned IDS_MENU_WINDOW_MINIMISE = 59468;
constexpr unsigned IDS_MENU_WINDOW_CLOSE = 59469;
constexpr unsigned IDS_MENU_FILE = 59470;
constexpr unsigned IDS_MENU_VIEW = 59471;
constexpr unsigned IDS_MENU_CHART = 59472;
constexpr unsigned IDS_MENU_WINDOW = 59473;
constexpr unsigned IDS_MENU_EXIT_ALL = 59474;
constexpr unsigned IDS_MENU_HIDE_CAPTION = 59475;
constexpr unsigned IDS_TITLE_NO_CHART = 59479;   // one text argument, the description
constexpr unsigned IDS_DEMO = 59480;
constexpr unsigned IDS_PERIOD_SECOND = 59481;
constexpr unsigned IDS_PERIOD_HOUR = 59482;
constexpr unsigned IDS_PERIOD_MINUTE = 59483;
constexpr unsigned IDS_PERIOD_DAILY = 59484;     // 59485 weekly, 59486 monthly, 59487 yearly
constexpr unsigned IDS_PERIOD_PERCENT = 59488;
constexpr unsigned IDS_PERIOD_CHART = 59489;
constexpr unsigned IDS_PERIOD_TICK = 59490;
constexpr unsigned IDS_PERIOD_BARS = 59504;
constexpr unsigned IDS_NO_LINE_WITH_OVERLAY = 59491;
constexpr unsigned IDS_NO_LINE_WITH_SPREAD = 59492;
constexpr unsigned IDS_MENU_WINDOW_SIZE = 59503;
constexpr unsigned IDS_HUB_CONNECT_FAILED = 59586;
constexpr unsigned IDS_HUB_CONNECT_HINT = 59587;
constexpr unsigned IDS_DELAYED = 59647;

constexpr unsigned ID_CHART_DELETE_SERIES = 32868;
// The view's commands.
constexpr unsigned ID_CHART_OPEN_FILE = 32863;
constexpr unsigned ID_CHART_ZOOM_IN = 32825, ID_CHART_ZOOM_IN_KEY = 32880;
constexpr unsigned ID_CHART_ZOOM_OUT = 32826, ID_CHART_ZOOM_OUT_KEY = 32881;
constexpr unsigned ID_CHART_MARGIN_RESET = 32958, ID_CHART_MARGIN_UP = 32923, ID_CHART_MARGIN_DOWN = 32924;
constexpr unsigned ID_CHART_BUFFER_UP = 32912, ID_CHART_BUFFER_DOWN = 32913;
constexpr unsigned ID_CHART_PAGE_LEFT = 32879, ID_CHART_PAGE_LEFT_KEY = 32916;
constexpr unsigned ID_CHART_PAGE_RIGHT = 32878, ID_CHART_PAGE_RIGHT_KEY = 32915;
constexpr unsigned ID_CHART_TO_LATEST = 32882;
constexpr unsigned ID_CHART_HLINE_MODE = 32831, ID_CHART_HLINE_MODE_KEY = 32890;
constexpr unsigned ID_CHART_RECT_MODE = 32850, ID_CHART_RECT_MODE_KEY = 32889;
constexpr unsigned ID_CHART_FIBO_MODE = 32968, ID_CHART_FIBO_OFF = 32969;
constexpr unsigned ID_CHART_ZOOM_MODE = 32928;
constexpr unsigned ID_CHART_DELETE_TOOL = 32869;
constexpr unsigned ID_CHART_OVERLAY = 32956;
constexpr unsigned ID_TREND_DRAW = 32894, ID_TREND_DRAW_KEY = 32893;
constexpr unsigned ID_TREND_DELETE = 32895, ID_TREND_DELETE_KEY = 32909, ID_TREND_DELETE_ALL = 32896;
constexpr unsigned IDS_DROP_NOT_CHART = 59493, IDS_DROP_MANY_FILES = 59494, IDS_DROP_SHORT_PATH = 59495;
constexpr unsigned IDS_DROP_CHART_EXT = 59496;
constexpr unsigned IDS_OVERLAY_ON_SPREAD = 59499, IDS_OVERLAY_ON_TICKS = 59500;
constexpr unsigned ID_CHART_BARS = 32900;
constexpr unsigned ID_CHART_LINE = 32901;
constexpr unsigned ID_CHART_DAYS = 32925;
constexpr unsigned ID_CHART_HIDE_CAPTION = 32858;
constexpr unsigned ID_APP_EXIT_ALL = 57665;

constexpr int CursorValueAxis = 189, CursorTimeAxis = 204, CursorSection = 178, CursorRectFirst = 175,
              CursorRectInside = 173, CursorRect = 196, CursorZoom = 205, CursorTrend = 197;

// --- the main frame's toolbar, status bar and data window (MainFrameBars.cpp, ChartDataWindow.cpp)
constexpr unsigned IDR_CHART_TOOLBAR = 129;     // the toolbar and its images
constexpr unsigned ID_CHART_KIND_BOX = 32990;   // the chart-kind box's placeholder on the toolbar
constexpr unsigned IDS_KIND_LINE = 59660, IDS_KIND_BARS = 59661, IDS_KIND_DAYS = 59662;
constexpr unsigned IDD_CHART_DIALOG = 240;      // the chart dialog (symbol, exchange, kind, minutes)
constexpr unsigned IDD_DATA_WINDOW = 177;       // the data window
constexpr unsigned IDD_DATA_VIEW = 241;         // the data view of a band's range

// Commands with dialogs, styles, colours and sections, their texts, the
// context menu's texts and the cursors' images (ChartViewCommands.cpp,
// ChartContextMenu.cpp).
constexpr unsigned ID_CHART_NEW_PROGRAM = 32866, ID_CHART_DIALOG = 32872, ID_CHART_SAVE_DEFAULT = 32922;
constexpr unsigned ID_CHART_SETTINGS = 32855, ID_CHART_PROPERTIES = 32861, ID_CHART_DATA_VIEW = 32867;
constexpr unsigned ID_CHART_STUDY = 32839, ID_CHART_ADD_SYMBOL = 32938, ID_CHART_PIVOT = 32970;
constexpr unsigned ID_CHART_SERIES_COLOUR = 32871, ID_CHART_AXES_COLOUR = 32875, ID_CHART_TOOL_COLOUR = 32870;
constexpr unsigned ID_TREND_COLOUR = 32908, ID_CHART_REMOVE_STUDY = 32877;
constexpr unsigned ID_CHART_SECTION_UP = 32947, ID_CHART_SECTION_DOWN = 32948;
constexpr unsigned ID_CHART_BAR_STYLE0 = 32902, ID_CHART_BAR_STYLE1 = 32906, ID_CHART_BAR_STYLE2 = 32905;
constexpr unsigned ID_CHART_BARS_AS_LINE = 32939;
constexpr unsigned ID_CHART_SAVE = 32864, ID_CHART_SAVE_AS = 32865, ID_CHART_DEBUG = 32832, ID_CHART_DEBUG_WINDOW = 32822;
constexpr unsigned ID_CHART_CONTROL_ACTION = 32862, ID_CHART_VERT_GRID = 32829, ID_CHART_CONTROL_ZOOM = 32911;
constexpr unsigned ID_CHART_HORZ_GRID = 32910, ID_CHART_EDGE_FIX = 32917, ID_CHART_BAR_PERIOD = 32830;
constexpr unsigned ID_CHART_PERCENT = 32836, ID_CHART_LINE_PERIODS = 32955, ID_CHART_DATA_WINDOW = 32964;
// the data window's kinds: floating, shown while a button is down, none
constexpr unsigned ID_DATA_WINDOW_FLOATING = 32852, ID_DATA_WINDOW_PRESSED = 32853, ID_DATA_WINDOW_NONE = 32854;
constexpr unsigned IDS_SAVED_AS_DEFAULT = 59411, IDS_SAVED_AS_DEFAULT_CAPTION = 59412;
constexpr unsigned IDS_MENU_TREND_DRAW = 59446, IDS_MENU_TREND_DELETE = 59447, IDS_MENU_TREND_DELETE_ALL = 59448;
constexpr unsigned IDS_MENU_CHART_DIALOG = 59449; // to 59464: the chart's context menu
constexpr unsigned IDS_MENU_FIBO_FIRST = 62509;   // to 62511
constexpr unsigned IDS_SECTION_VALUE = 59477;     // the main series' read-out
constexpr unsigned IDS_OVERLAY_SIDE_CHANGED = 59501, IDS_OVERLAY_IS_MAIN = 59502;
