/*
 * Checks paged lists from both ends: the content that builds pages of items and scrolls between
 * them, and the controls that show the page number and the previous and next buttons. Enabling the
 * view asks the provider or the list for a count and builds from it; GoToPage then eases the
 * scroll over several frames, and pages exist just while they are in view. Items are recorded as
 * they are initialised, which proves which copies were made and in what order. Scroll position is
 * worked out from the names and places of the live pages rather than asked of the content.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/ui/grid_layout_group.h"
#include "game/UI/Pagination/PaginatedContent.h"
#include "game/UI/Pagination/Pagination.h"
#include "tests/game/UI/ui_fixture.h"

namespace Tarnwick::UI::Testing {

/// Writes down the indices its copies are given.
class RecordingItem : public AbstractPaginatedItem {
 public:
  // Copies are made from the template by the content and cannot be handed the fixture, so they
  // reach its list through this shared pointer. It is set between SetUp and TearDown; at other
  // times it is null and Init skips the recording.
  static inline std::vector<int>* given = nullptr;
  // -1 marks a copy that was not given an index.
  int index = -1;
  void Init(int i) override {
    index = i;
    if (given) given->push_back(i);
  }
};

class FixedProvider : public AbstractPaginatedContentProvider {
 public:
  int count = 0;
  int ItemCount() const override { return count; }
};

namespace {

struct PagingFixture : UiFixture {
  Engine::LogCapture log;
  std::vector<int> given;
  Engine::Entity* view = nullptr;
  Engine::RectTransform* content = nullptr;
  PaginatedContent* pages = nullptr;
  FixedProvider* provider = nullptr;
  RecordingItem* templateItem = nullptr;

  // The template is created outside the canvas, and the view stays inactive while it is wired up,
  // so that the first build happens when a test enables it.
  void SetUp() override {
    UiFixture::SetUp();
    RecordingItem::given = &given;
    Engine::Entity& templ = world().CreateEntity("Template");
    templ.AddComponent<Engine::RectTransform>();
    templateItem = &templ.AddComponent<RecordingItem>();

    view = &Element("View");
    view->GetComponent<Engine::RectTransform>()->sizeDelta = {kPageWidth, 900};
    view->SetActive(false);
    Engine::Entity& contentEntity = Element("Content", view);
    content = contentEntity.GetComponent<Engine::RectTransform>();
    provider = &view->AddComponent<FixedProvider>();
    pages = &view->AddComponent<PaginatedContent>();
    pages->dataProvider = PaginatedContent::ContentProviderType::ExternalProvider;
    pages->provider = *provider;
    pages->container = *content;
    pages->pageItemPrefab = templateItem;
  }
  void TearDown() override { RecordingItem::given = nullptr; }

  /// Builds the pages for `count` items, as enabling the view does.
  void Build(int count) {
    provider->count = count;
    given.clear();
    // A build happens on enabling, so an active view has to be switched off first. The record is
    // cleared before that and afterwards holds this build alone.
    view->SetActive(false);
    view->SetActive(true);
  }
  std::vector<Engine::Transform*> Pages() const { return content->GetTransform().Children(); }
  /// The scroll position in pages, as the pages in view show it: page k stands k - position page
  /// widths right of the view's left edge. NaN when no page is in view.
  double Position() const {
    double position = std::nan("");
    for (Engine::Transform* page : Pages()) {
      // Names count from 1 and positions from 0. "Page 3" at x = 150 gives 2 - 150 / 600 = 1.75, a
      // scroll three quarters of the way from the second page to the third.
      const int number = std::stoi(page->GetEntity().GetName().substr(std::string("Page ").size()));
      const float x = page->GetEntity().GetComponent<Engine::RectTransform>()->anchoredPosition.x;
      // The sum is done in double because a float holds whole numbers exactly just up to
      // 16,777,216, far below the page numbers of the largest list.
      const double shows = (number - 1) - double{x} / kPageWidth;
      if (!std::isnan(position)) {
        EXPECT_NEAR(shows, position, 1e-4) << "the pages in view lie side by side";
      }
      position = shows;
    }
    return position;
  }
  /// Every item in view.
  std::size_t ItemsInView() const {
    std::size_t items = 0;
    for (Engine::Transform* page : Pages()) items += page->Children().size();
    return items;
  }

  static constexpr float kPageWidth = 600;
};

struct PagingCase {
  int items, perPage, columns;
  // One entry per expected page, so its length is also the expected page count.
  std::vector<int> itemsOnPages;
  Engine::Vector2 cell;
};

TEST_F(PagingFixture, ItemsFallIntoNamedPagesOfAGridThatExistWhileInView) {
  // Cells share out the 600 x 900 view. Six items in two columns make three rows, so a cell is 600
  // / 2 by 900 / 3, or 300 x 300; six in three columns make two rows and 200 x 450.
  const PagingCase cases[] = {
      {13, 6, 2, {6, 6, 1}, {300, 300}}, {12, 6, 2, {6, 6}, {300, 300}}, {1, 6, 2, {1}, {300, 300}},
      {0, 6, 2, {}, {300, 300}},         {7, 6, 3, {6, 1}, {200, 450}},  {4, 4, 4, {4}, {150, 900}},
      {5, 5, 2, {5}, {300, 450}},  // not a multiple: two whole rows size the cells
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items, " << c.perPage << " a page, " << c.columns << " columns");
    pages->itemPerPage = c.perPage;
    pages->columnPerPage = c.columns;
    // The case before left the view on its last page, so it returns to the first and comes to rest
    // before the next build.
    pages->GoToPage(0);
    Step(20);
    Build(c.items);
    ASSERT_EQ(pages->PageCount(), static_cast<int>(c.itemsOnPages.size()));
    if (c.items == 0) {
      EXPECT_TRUE(Pages().empty());
    }
    // Resting on each page in turn: it is the one page there is.
    int next = 0;
    for (size_t k = 0; k < c.itemsOnPages.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "page " << k);
      if (k > 0) {
        pages->GoToPage(static_cast<int>(k));
        Step(20);
      }
      const std::vector<Engine::Transform*> built = Pages();
      ASSERT_EQ(built.size(), 1u);
      Engine::Entity& page = built[0]->GetEntity();
      EXPECT_EQ(page.GetName(), "Page " + std::to_string(k + 1));
      // Compared exactly: at rest the scroll must be on the whole page, with nothing left over
      // from the easing.
      EXPECT_EQ(Position(), static_cast<double>(k));
      const auto* grid = page.GetComponent<Engine::GridLayoutGroup>();
      ASSERT_NE(grid, nullptr);
      EXPECT_EQ(grid->cellSize.x, c.cell.x);
      EXPECT_EQ(grid->cellSize.y, c.cell.y);
      EXPECT_EQ(grid->constraint, Engine::GridLayoutGroup::Constraint::FixedColumnCount);
      EXPECT_EQ(grid->constraintCount, c.columns);
      const std::vector<Engine::Transform*> cells = built[0]->Children();
      ASSERT_EQ(static_cast<int>(cells.size()), c.itemsOnPages[k]);
      // The counter runs on across pages, so a skipped, repeated or misplaced item breaks the
      // match from there on.
      for (Engine::Transform* cell : cells) {
        EXPECT_EQ(cell->GetEntity().GetName(), "Item " + std::to_string(next + 1));
        EXPECT_EQ(cell->GetEntity().GetComponent<RecordingItem>()->index, next);
        ++next;
      }
    }
    EXPECT_EQ(next, c.items);
    std::vector<int> expected(c.items);
    for (int i = 0; i < c.items; ++i) expected[i] = i;
    EXPECT_EQ(given, expected);  // each copy told once, as its page came into view
  }
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(PagingFixture, AListOfMillionsMakesOnlyThePagesInView) {
  Build(INT_MAX);
  // 2,147,483,647 / 6 leaves a remainder of 1, so this is the zero-based index of the last page
  // and the page count is one more.
  const int last = INT_MAX / 6;  // 357,913,941 whole pages and one of a single item
  ASSERT_EQ(pages->PageCount(), last + 1);
  EXPECT_EQ(ItemsInView(), 6u);
  pages->GoToPage(last);
  // The jump crosses hundreds of millions of pages, yet no frame on the way may hold more than the
  // two pages that can share the view.
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    ASSERT_LE(Pages().size(), 2u) << "frame " << frame;
    ASSERT_LE(ItemsInView(), 12u) << "frame " << frame;
  }
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0]->GetEntity().GetName(), "Page " + std::to_string(last + 1));
  EXPECT_EQ(Position(), static_cast<double>(last)) << "a page this far is placed exactly";
  const std::vector<Engine::Transform*> cells = Pages()[0]->Children();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0]->GetEntity().GetName(), "Item 2147483647");
  EXPECT_EQ(cells[0]->GetEntity().GetComponent<RecordingItem>()->index, INT_MAX - 1);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(PagingFixture, TheListCountsItsEntriesAndEnablingAgainRebuilds) {
  pages->dataProvider = PaginatedContent::ContentProviderType::List;
  // Eight entries at six a page give two pages, and the three left later give one. The same entity
  // can fill each slot because the entries are just counted here.
  for (int i = 0; i < 8; ++i) pages->items.push_back(canvas->GetEntity());
  // 99 items would make 17 pages, so a count taken from the wrong source would show.
  provider->count = 99;  // not asked with a list
  view->SetActive(true);
  EXPECT_EQ(pages->PageCount(), 2);
  Step();
  pages->items.resize(3);
  view->SetActive(false);
  view->SetActive(true);
  EXPECT_EQ(pages->PageCount(), 1);
  ASSERT_EQ(Pages().size(), 1u);  // the earlier page is gone at once
  EXPECT_EQ(Pages()[0]->Children().size(), 3u);
}

TEST_F(PagingFixture, AShapelessPageIsAnAuthoringErrorAndBuildsNothing) {
  struct Shape {
    int perPage, columns;
    const char* named;
  };
  // The message must name both the field and its value. One item over two columns fails as well,
  // since 1 / 2 leaves no whole row to size a cell by.
  const Shape shapes[] = {{6, 0, "columnPerPage is 0"},
                          {6, -2, "columnPerPage is -2"},
                          {1, 2, "itemPerPage is 1"},
                          {0, 2, "itemPerPage is 0"}};
  Build(4);
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.named);
    log_.Clear();
    pages->itemPerPage = s.perPage;
    pages->columnPerPage = s.columns;
    Build(13);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, s.named));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "PaginatedContent"));
    EXPECT_TRUE(given.empty());
    Step();  // the frame goes on
  }
}

TEST_F(PagingFixture, AMissingProviderTemplateOrContainerIsLoggedOnceAndBuildsNoPages) {
  Build(5);  // pages of an earlier build, which a failed one takes away
  for (const char* missing : {"provider", "pageItemPrefab", "container"}) {
    SCOPED_TRACE(missing);
    // Everything is restored first, so one reference is missing at a time and the single error can
    // be matched to it.
    pages->provider = *provider;
    pages->pageItemPrefab = templateItem;
    pages->container = *content;
    if (missing == std::string("provider")) pages->provider = nullptr;
    if (missing == std::string("pageItemPrefab")) pages->pageItemPrefab = nullptr;
    if (missing == std::string("container")) pages->container = nullptr;
    log_.Clear();
    Build(5);
    // The extra frames show that the error is not logged again while the view stays enabled.
    Step(3);
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, missing));
    EXPECT_TRUE(Pages().empty());
    EXPECT_TRUE(given.empty());
  }
}

TEST_F(PagingFixture, APageChangeEasesThereAndAChangeMidwayGoesOnFromWhereItIs) {
  Build(13);
  Step(2);
  EXPECT_EQ(Position(), 0);
  pages->GoToPage(1);
  // The clock is read before the first frame of the change, so entry i of the record is the
  // position after i + 1 frames. A quarter second outlasts the 12 frames of the change, which
  // leaves the last entry at rest.
  const double from = Engine::Time::GetTime();
  std::vector<double> seen;
  while (Engine::Time::GetTime() - from < 0.25) {
    Step();
    seen.push_back(Position());
    EXPECT_LE(Pages().size(), 2u);
  }
  // The scroll may pause but must not step back on its way.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_LT(seen[0], 1.0 / 12);  // eased in: behind a straight line after the first of 12 frames
  EXPECT_EQ(seen.back(), 1);
  EXPECT_EQ(Pages().size(), 1u) << "at rest the page it left is gone";
  // Halfway along the curve (6 of 12 frames) the scroll has covered half the way.
  EXPECT_NEAR(seen[5], 0.5, 0.02);

  pages->GoToPage(2);
  Step(6);
  const double midway = Position();
  EXPECT_GT(midway, 1);
  EXPECT_LT(midway, 2);
  EXPECT_EQ(Pages().size(), 2u);
  pages->GoToPage(0);
  Step();
  // One frame after turning round the scroll must lie between page 1 and where it was. Starting
  // again from the target, page 2, would read above midway.
  EXPECT_LT(Position(), midway);
  EXPECT_GT(Position(), 1);  // from the intermediate position, not from the target
  Step(20);
  EXPECT_EQ(Position(), 0);
}

struct PaginationFixture : PagingFixture {
  Pagination* pagination = nullptr;
  Engine::Text* label = nullptr;
  Engine::Entity* previous = nullptr;
  Engine::Entity* next = nullptr;

  // The controls stay inactive until Show, so their references are in place when they wake.
  void SetUp() override {
    PagingFixture::SetUp();
    label = &Label("Page Number");
    previous = &Element("Previous");
    next = &Element("Next");
    Engine::Entity& controls = Element("Pagination");
    controls.SetActive(false);
    pagination = &controls.AddComponent<Pagination>();
    pagination->paginatedContent = *pages;
    pagination->currentPageTextMesh = *label;
    pagination->previousPageButton = *previous;
    pagination->nextPageButton = *next;
  }
  /// Enables the content for `count` items and then the controls, as a scene's load does.
  void Show(int count) {
    // The content comes first because the controls need its page count when they wake.
    provider->count = count;
    view->SetActive(true);
    pagination->GetEntity().SetActive(true);
  }
  // Puts label and buttons in one string: "'2' < >" is page 2 with both buttons showing, and a
  // missing arrow is a hidden button.
  std::string Shown() const {
    return "'" + label->GetText() + "'" + (previous->IsActiveSelf() ? " <" : "") + (next->IsActiveSelf() ? " >" : "");
  }
};

TEST_F(PaginationFixture, TheControlsFollowThePage) {
  Show(13);
  EXPECT_EQ(Shown(), "'1' >");
  struct Row {
    bool next;
    const char* shown;
  };
  // The first row asks for a page before the first and the fourth for one past the last; both
  // leave things as they are. No frame is stepped in between, so the controls follow the page
  // asked for, not the scroll.
  const Row steps[] = {
      {false, "'1' >"}, {true, "'2' < >"}, {true, "'3' <"}, {true, "'3' <"}, {false, "'2' < >"},
  };
  for (const Row& step : steps) {
    if (step.next)
      pagination->GoToNextPage();
    else
      pagination->GoToPreviousPage();
    EXPECT_EQ(Shown(), step.shown);
  }
  // LoadPage counts from 0 and the label from 1, so 2 shows as 3, the last page of 13 items.
  pagination->LoadPage(2);
  Step(20);
  EXPECT_EQ(Shown(), "'3' <");
  EXPECT_EQ(Position(), 2);
  pagination->LoadPage(4);  // unchecked: past the end
  EXPECT_EQ(Shown(), "'5' <");
  Step(20);
  EXPECT_TRUE(Pages().empty()) << "the view slid past the last page";
}

TEST_F(PaginationFixture, OnePageOrNoneShowsNoNumberAndNoButtons) {
  // Six items fill exactly one page and 0 gives none; in both cases there is nowhere to go.
  for (int count : {6, 0}) {
    SCOPED_TRACE(count);
    // Show just enables, so both must be off beforehand or neither would start afresh with the new
    // count.
    pagination->GetEntity().SetActive(false);
    view->SetActive(false);
    Show(count);
    EXPECT_EQ(Shown(), "''");
    pagination->GoToNextPage();
    EXPECT_EQ(Shown(), "''");
  }
}

}  // namespace
}  // namespace Tarnwick::UI::Testing

// This stands at global scope, after the namespaces are closed, so the classes are written with
// their full names.
ENGINE_REFLECT(Tarnwick::UI::Testing::RecordingItem, AbstractPaginatedItem) {}
ENGINE_REFLECT(Tarnwick::UI::Testing::FixedProvider, AbstractPaginatedContentProvider) {}
