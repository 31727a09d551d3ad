// Builds the window and the lab around it once the module is ready.
function byId<T extends HTMLElement>(id: string): T {
  return document.getElementById(id) as T;
}

async function startPage(): Promise<void> {
  const core = await createDeltapadCore();
  core.useDecimalSeparator(browserDecimalSeparator());
  const buttons = Array.from(document.querySelectorAll<HTMLButtonElement>("#Pad button"));
  const pad = new PixelPad(buttons);
  const lab = new Lab(core, pad);
  const menus = new LabMenus(byId("LabMenus"));
  const panels = new LabPanels(byId("LabPanels"), menus);
  new FormScale(byId("FormHost"), byId("Form1"));
  const grid = new TraceGrid(byId("RunGrid"));
  const messages = new MessageBox(byId("MessageBox"));
  const form = new TForm1(
    lab,
    byId("Button1"),
    byId("Button2"),
    byId("Edit1"),
    byId("Edit2"),
    byId("Label3"),
    byId("Label6"),
    grid,
    pad,
    messages,
  );
  new Splitter(byId("Splitter1"), byId("Panel2"), byId("Form1"));
  new RunControls(byId("RunControls"), menus, form.pace(), form.commands());
  new RunStatus(byId("LabStatus"), lab, form.pace(), new ThrottledText(byId("LabAnnouncer")));
  // What scripts and tests read of the page: the grid's texts, whether a run goes on, the
  // module's memory, and the lab's state the views follow.
  (window as unknown as { deltapad: object }).deltapad = {
    cellTexts: (row: number) => grid.cellTexts(row),
    rowCount: () => grid.totalRows(),
    running: () => form.running(),
    memoryBytes: () => core.memoryBytes(),
    setClassroom: (on: boolean) => lab.setClassroom(on),
    selectRow: (row: number | null) => lab.selectRow(row),
    selectedRow: () => lab.selectedRow,
  };
  setUpPatternsAndExports(lab, menus, messages);
  setUpLearningViews(lab, menus);
  setUpRateAndExplain(lab, menus, panels, grid, byId("Edit1"), byId("Edit2"));
  setUpFollowNewestRow(menus, form.pace(), grid);
  menus.add("view", {
    text: "&Classroom view",
    key: "K",
    checked: () => lab.classroom,
    action: () => lab.setClassroom(!lab.classroom),
  });
  setUpLanguage(menus);
  new CaptionFit(byId);
  setUpOffline();
  document.body.dataset.ready = "true";
  performance.mark("deltapad-ready");
}

void startPage();
