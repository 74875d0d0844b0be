/*
 * Builds the main window's widgets: a toolbar strip over a client area that holds the class tree,
 * a label used as a draggable splitter and the member lists, plus menus, a status bar and the
 * small icons. LayoutPanes sizes the panes in twips, giving the tree a quarter of the width and
 * the lists the rest. One eventFilter routes the children's events: client resizes, toolbar paints
 * and resizes, the Delete key in the tree, splitter drags and focus changes. mFocusFlag records
 * which pane had the focus last; Edit and Delete choose their target from it. Status tips are
 * swallowed so the status bar keeps naming the selected class.
 */
#include "addin/host/frmMain.h"

#include "addin/common/ContextIDs.h"
#include "addin/common/frmSplash.h"
#include "addin/common/frmStatus.h"
#include "addin/host/LetterPicture.h"
#include "addin/host/vxcontrol.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "platform/forms/OleColors.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/VBError.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <functional>

namespace {

using vb::forms::Twips::FromPixelsX;
using vb::forms::Twips::ToPixelsX;
using vb::forms::Twips::ToPixelsY;

// In twips: the splitter is 50 wide, and its left edge must stay at least 500 from either side of
// the client area.
constexpr double kSplitterWidth = 50;
constexpr double kSplitterMargin = 500;
constexpr int kToolBarHeight = 32;

// The class tree. A node reached by keyboard is clicked as one reached by the mouse; one selected
// by code is not.
class TreeView : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    // Called only for keyboard moves; mouse clicks arrive through itemClicked, connected in the
    // constructor.
    std::function<void(QTreeWidgetItem*)> NodeClick;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The current item is compared before and after the key, so only a key that moved the
        // selection counts as a click; setCurrentItem from code never passes through here.
        QTreeWidgetItem* before = currentItem();
        QTreeWidget::keyPressEvent(event);
        if (currentItem() && currentItem() != before && NodeClick)
            NodeClick(currentItem());
    }
};

} // namespace

frmMain::frmMain() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vexlane Class Builder .... VB5/6  Code Generator"));
    setProperty("Tag", QStringLiteral("Main Form"));
    auto* client = new QWidget;
    setCentralWidget(client);
    // Resizes of the client area drive Form_Resize through eventFilter.
    client->installEventFilter(this);
    barTool = new QWidget(client);
    barTool->setProperty("Tag", QStringLiteral("ToolBar"));
    barTool->installEventFilter(this);
    PictureParent = new QWidget(client);
    auto* tree = new TreeView(PictureParent);
    tree->NodeClick = [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); };
    TreeView1 = tree;
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setProperty("Tag", QStringLiteral("Main TreeView"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter watches the tree for the Delete key and for FocusIn, which sets mFocusFlag to 2.
    TreeView1->installEventFilter(this);
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); });
    // The splitter's mouse events reach DragSplitter through eventFilter.
    Splitter = new QLabel(PictureParent);
    Splitter->setCursor(Qt::SizeHorCursor);
    Splitter->installEventFilter(this);
    VXControl1 = new vxcontrol(PictureParent);
    VXControl1->setObjectName(QStringLiteral("VXControl1"));
    VXControl1->setProperty("Tag", QStringLiteral("Main ListView"));
    connect(VXControl1, &vxcontrol::GotFocus, this, [this] { mFocusFlag = 1; });
    barStatus = new QStatusBar;
    barStatus->setSizeGripEnabled(false);
    setStatusBar(barStatus);
    // ConnectCommands needs the actions and buttons, so the menus and the toolbar are built first.
    BuildMenus();
    BuildToolBar();
    ConnectCommands();
    BuildImageList();
    // Twips are converted to pixels, so the starting size follows the screen's resolution.
    resize(ToPixelsX(9180), ToPixelsY(5910));
    // Without a primary screen the window stays where it was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmMain::~frmMain() {
    // Clearing the current component first stops it sending status events to a window that is
    // going away.
    SetCurrentComponent(nullptr);
    if (mVXComponents)
        mVXComponents->setEventListener(nullptr);
}

ContextIDs& frmMain::Help() {
    // A function-local static: one help object, made on the first call and shared by every window.
    static ContextIDs help(QStringLiteral("VEXLANE.HLP"));
    return help;
}

void frmMain::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFileNewListClass = file->addAction(QStringLiteral("&List Class (new)"));
    mnuFileNewClass = file->addAction(QStringLiteral("&Class (new)"));
    file->addSeparator();
    mnuFileNewProperty = file->addAction(QStringLiteral("P&roperty (new)"));
    mnuFileNewMethod = file->addAction(QStringLiteral("&Method (new)"));
    mnuFileNewEvent = file->addAction(QStringLiteral("E&vent (new)"));
    file->addSeparator();
    mnuFileNewInterface = file->addAction(QStringLiteral("&New Class Interface"));
    mnuFileAddInterface = file->addAction(QStringLiteral("&Interfaces"));
    file->addSeparator();
    mnuFileUpdateProject = file->addAction(QStringLiteral("&Update Project"));
    file->addSeparator();
    mnuFileExit = file->addAction(QStringLiteral("E&xit"));
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEditDelete = edit->addAction(QStringLiteral("&Delete"));
    edit->addSeparator();
    mnuEditProperties = edit->addAction(QStringLiteral("P&roperties"));
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpAbout = help->addAction(QStringLiteral("&About Vexlane..."));
    mnuHelpContents = help->addAction(QStringLiteral("Help &Contents"));
    // Only these two actions are connected here; ConnectCommands connects the rest, each wrapped
    // in SkipFailure.
    connect(mnuFileUpdateProject, &QAction::triggered, this, [this] { UpDateProject(); });
    connect(mnuFileExit, &QAction::triggered, this, [this] { Exit(); });
}

void frmMain::BuildImageList() {
    const struct {
        const char* key;
        QColor colour;
        const char* letter;
    } images[] = {
        {"VXKeyedList", QColor(0, 90, 170), "K"},    {"HashTable", QColor(0, 120, 120), "H"},
        {"VXCollection", QColor(0, 130, 80), "C"},   {"Not_Vexlane", QColor(128, 128, 128), "X"},
        {"Interface", QColor(120, 60, 150), "I"},    {"VXList", QColor(40, 110, 200), "L"},
        {"VXQueue", QColor(170, 100, 0), "Q"},       {"VXClass", QColor(150, 40, 40), "c"},
        {"VXPropertyBag", QColor(90, 120, 30), "P"}, {"IVXPropertyBag", QColor(120, 60, 150), "P"},
        {"Project", QColor(200, 160, 40), "V"},
    };
    // Each key maps to a 16-pixel-high letter plate with an 11-pixel font; SmallIcon gives a null
    // icon for a key missing from this table.
    for (const auto& image : images)
        imgSmallIcons.insert(QString::fromLatin1(image.key),
                             QIcon(LetterPicture(QString::fromLatin1(image.letter), image.colour, 16, 11)));
}

void frmMain::EnableEditMenus(const QString& sText) {
    // The compare ignores case, so "not_vexlane" also disables all seven actions; any other text
    // enables them.
    const bool enabled = sText.compare(QStringLiteral("Not_Vexlane"), Qt::CaseInsensitive) != 0;
    for (QAction* action : {mnuEditProperties, mnuEditDelete, mnuFileNewListClass, mnuFileNewClass,
                            mnuFileNewProperty, mnuFileNewMethod, mnuFileNewEvent})
        action->setEnabled(enabled);
}

void frmMain::Exit() {
    Unload();
}

void frmMain::PlacePictureParent() {
    const QWidget* client = centralWidget();
    barTool->setGeometry(0, 0, client->width(), kToolBarHeight);
    // The height is clamped at 0 for when the client area is shorter than the toolbar.
    PictureParent->setGeometry(0, barTool->height(), client->width(),
                               std::max(0, client->height() - barTool->height()));
}

void frmMain::LayoutPanes() {
    const double width = FromPixelsX(PictureParent->width());
    const double height = vb::forms::Twips::FromPixelsY(PictureParent->height());
    // Example: PictureParent 8000 twips wide gives a tree 2000 wide, the splitter at 2000 and 50
    // wide, and lists from 2050 that are 5950 wide.
    const double treeWidth = width / 4;
    vb::forms::Twips::Move(TreeView1, 0, 0, treeWidth, height);
    vb::forms::Twips::Move(Splitter, treeWidth, 0, kSplitterWidth, height);
    VXControl1->Move(treeWidth + kSplitterWidth, 0, width - treeWidth - kSplitterWidth, height);
}

void frmMain::Form_Resize() {
    PlacePictureParent();
    LayoutPanes();
}

void frmMain::PaintToolBar() {
    QPainter painter(barTool);
    const int width = barTool->width();
    const int height = barTool->height();
    // The system colours draw etched lines at the top and bottom of the strip.
    const QColor shadow = vb::forms::ToQColor(vb::forms::vbButtonShadow);
    const QColor highlight = vb::forms::ToQColor(vb::forms::vb3DHighlight);
    painter.setPen(shadow);
    painter.drawLine(0, 0, width, 0);
    painter.drawLine(0, height - 4, width, height - 4);
    painter.setPen(highlight);
    painter.drawLine(0, 1, width, 1);
    painter.drawLine(0, height - 3, width, height - 3);
}

// The splitter sees every event (paint, enter, leave): only a mouse event is one.
void frmMain::DragSplitter(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Only the left button starts a drag; a release of any button ends it.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            mSplitterDrag = true;
        break;
    case QEvent::MouseMove: {
        if (!mSplitterDrag)
            break;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The mouse position is relative to the splitter, so adding the splitter's x gives the
        // position in PictureParent.
        const double left = FromPixelsX(Splitter->x() + qRound(mouse->position().x()));
        const double inner = FromPixelsX(PictureParent->width());
        // Example: with inner at 8000 twips, only lefts from 500 to 7500 move the panes; a move
        // outside that range leaves the last layout as it was.
        if (left < kSplitterMargin || left > inner - kSplitterMargin)
            break;
        // Only the tree's width changes; its height is kept.
        TreeView1->resize(ToPixelsX(left), TreeView1->height());
        VXControl1->Move(left + kSplitterWidth, 0, inner - left - kSplitterWidth,
                         vb::forms::Twips::FromPixelsY(VXControl1->height()));
        Splitter->move(ToPixelsX(left), Splitter->y());
        break;
    }
    case QEvent::MouseButtonRelease:
        mSplitterDrag = false;
        break;
    default:
        break;
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // Resizes that arrive before the window is loaded are skipped.
    if (watched == centralWidget() && event->type() == QEvent::Resize && IsLoaded())
        Form_Resize();
    else if (watched == barTool && event->type() == QEvent::Paint)
        PaintToolBar();
    else if (watched == barTool && event->type() == QEvent::Resize)
        ArrangeToolBar();
    else if (watched == TreeView1 && event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        DeleteTreeNode();
    else if (watched == Splitter)
        DragSplitter(event);
    else if (watched == TreeView1 && event->type() == QEvent::FocusIn)
        mFocusFlag = 2;
    // Each branch only acts, and the base filter decides what becomes of the event.
    return Form::eventFilter(watched, event);
}

// The status bar's text names the selected class until another class is selected: the tips that
// lists and menus send as the pointer passes would otherwise wipe it.
bool frmMain::event(QEvent* event) {
    // Returning true marks the tip handled without passing it to the base, so no tip text reaches
    // the status bar.
    if (event->type() == QEvent::StatusTip)
        return true;
    return Form::event(event);
}
