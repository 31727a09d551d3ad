<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en">
<context>
    <name>ChallengesPanel</name>
    <message>
        <source>Challenges</source>
        <translation>도전 과제</translation>
    </message>
</context>
<context>
    <name>ClassroomView</name>
    <message>
        <source>&amp;Classroom view</source>
        <translation>수업 화면(&amp;C)</translation>
    </message>
    <message>
        <source>Larger type and numbers to four significant digits, for a projector</source>
        <translation>프로젝터에서 잘 보이도록 글자를 키우고 수를 유효숫자 네 자리로 보여 줍니다.</translation>
    </message>
</context>
<context>
    <name>ExplainStepPanel</name>
    <message>
        <source>Follow the &amp;run</source>
        <translation>실행 따라가기(&amp;R)</translation>
    </message>
    <message>
        <source>Explain step</source>
        <translation>단계 설명</translation>
    </message>
    <message>
        <source>Show the run&apos;s newest step again in place of the selected row (Escape in the grid)</source>
        <translation>선택한 행 대신 실행의 가장 최근 단계를 다시 보여 줍니다 (표에서 Esc 키).</translation>
    </message>
    <message>
        <source>The unit</source>
        <translation>뉴런</translation>
    </message>
</context>
<context>
    <name>ExplainStepView</name>
    <message>
        <source>Pattern presented</source>
        <translation>보여 준 패턴</translation>
    </message>
    <message>
        <source>Explain step</source>
        <translation>단계 설명</translation>
    </message>
    <message>
        <source>How the selected row of the trace follows from the step before: the pattern presented, its output written out over the lit pixels, its error and the change of each weight.</source>
        <translation>선택한 학습 기록 행이 바로 앞 단계에서 어떻게 나오는지 보여 줍니다. 보여 준 패턴, 켜진 픽셀로 풀어 쓴 출력, 오차, 가중치마다의 변화입니다.</translation>
    </message>
    <message>
        <source>Explanation</source>
        <translation>설명</translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation>%1행: %2</translation>
    </message>
    <message>
        <source>Select a pattern row or a TSS Value row of the trace to see how its numbers follow from the step before.</source>
        <translation>학습 기록에서 패턴 행이나 TSS Value 행을 선택하면, 그 수들이 바로 앞 단계에서 어떻게 나오는지 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>No row selected</source>
        <translation>선택한 행 없음</translation>
    </message>
    <message>
        <source>Row %1.
%2</source>
        <translation>%1행.
%2</translation>
    </message>
</context>
<context>
    <name>ExportActions</name>
    <message>
        <source>Save trace as &amp;CSV…</source>
        <translation>학습 기록을 CSV로 저장(&amp;C)…</translation>
    </message>
    <message>
        <source>Save &amp;picture…</source>
        <translation>그림 저장(&amp;P)…</translation>
    </message>
    <message>
        <source>Cop&amp;y picture</source>
        <translation>그림 복사(&amp;Y)</translation>
    </message>
    <message>
        <source>Save run s&amp;ummary…</source>
        <translation>실행 요약 저장(&amp;U)…</translation>
    </message>
    <message>
        <source>Write every row of the trace to a CSV file for a spreadsheet</source>
        <translation>스프레드시트에서 쓸 수 있도록 학습 기록의 모든 행을 CSV 파일로 저장합니다.</translation>
    </message>
    <message>
        <source>Learning curve</source>
        <translation>학습 곡선</translation>
    </message>
    <message>
        <source>Weight map</source>
        <translation>가중치 지도</translation>
    </message>
    <message>
        <source>Learning rate</source>
        <translation>학습률</translation>
    </message>
    <message>
        <source>Whole window</source>
        <translation>창 전체</translation>
    </message>
    <message>
        <source>Save a view or the whole window as a PNG or SVG picture</source>
        <translation>보기 하나 또는 창 전체를 PNG나 SVG 그림으로 저장합니다.</translation>
    </message>
    <message>
        <source>Put a picture of a view or the whole window on the clipboard</source>
        <translation>보기 하나 또는 창 전체의 그림을 클립보드에 넣습니다.</translation>
    </message>
    <message>
        <source>Write the settings, the result and the trained weights of the last run as JSON</source>
        <translation>마지막 실행의 설정, 결과, 학습된 가중치를 JSON 파일로 저장합니다.</translation>
    </message>
</context>
<context>
    <name>FileFailure</name>
    <message>
        <source>Read-only file system</source>
        <translation>읽기 전용 파일 시스템</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>파일이 너무 큼</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>디스크 할당량을 초과함</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>파일 이름이 너무 김</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>디렉터리가 아님</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>디렉터리임</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>심볼릭 링크 단계가 너무 많음</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>입출력 오류</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>허용되지 않는 작업</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>일반 파일이 아님</translation>
    </message>
</context>
<context>
    <name>HelpMenu</name>
    <message>
        <source>&amp;Help</source>
        <translation>도움말(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;User guide</source>
        <translation>사용 설명서(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;About deltapad</source>
        <translation>델타패드 정보(&amp;A)</translation>
    </message>
    <message>
        <source>deltapad user guide</source>
        <translation>델타패드 사용 설명서</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>사용 설명서</translation>
    </message>
    <message>
        <source>About deltapad</source>
        <translation>델타패드 정보</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;deltapad %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Shows how one linear unit (25 inputs, no bias, no activation) learns 5×5 patterns by the online delta rule, step by step.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;델타패드 %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;선형 뉴런 하나(입력 25개, 편향 없음, 활성화 함수 없음)가 온라인 델타 규칙으로 5×5 패턴을 배우는 과정을 한 단계씩 보여 줍니다.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>Lab</name>
    <message>
        <source>%1 is above this set&apos;s critical rate %2: the weights will grow without bound</source>
        <translation>학습률 %1: 이 패턴들의 임계 학습률 %2보다 커서 가중치가 끝없이 커집니다</translation>
    </message>
    <message>
        <source>Critical rate %1</source>
        <translation>임계 학습률 %1</translation>
    </message>
    <message>
        <source>≈ %1, pattern %2</source>
        <translation>≈ %1, 패턴 %2</translation>
    </message>
    <message>
        <source>Blank pad: every input is 0, so 0</source>
        <translation>빈 패드: 입력이 모두 0이라 0</translation>
    </message>
    <message>
        <source>No run.</source>
        <translation>실행 없음.</translation>
    </message>
    <message>
        <source>No epoch finished yet.</source>
        <translation>아직 끝난 에포크가 없습니다.</translation>
    </message>
    <message>
        <source>%1 epochs, last TSS %2</source>
        <translation>%1 에포크, 마지막 TSS %2</translation>
    </message>
    <message>
        <source>, lowest %1</source>
        <translation>, 최저 %1</translation>
    </message>
    <message>
        <source>, diverged at epoch %1</source>
        <translation>, 에포크 %1에서 발산</translation>
    </message>
    <message>
        <source>, predicted fall %1 decades per epoch</source>
        <translation>, 예상 감소 에포크당 %1자릿수</translation>
    </message>
    <message>
        <source>, predicted to settle at TSS %1, its distance falling %2 decades per epoch</source>
        <translation>, TSS %1에 자리 잡을 것으로 예상, 그 거리는 에포크당 %2자릿수씩 감소</translation>
    </message>
    <message>
        <source>epoch %1: TSS %2</source>
        <translation>에포크 %1: TSS %2</translation>
    </message>
    <message>
        <source>%1 of %2 runs shown.</source>
        <translation>실행 %2개 중 %1개를 보여 줍니다.</translation>
    </message>
    <message>
        <source>Weights: no run yet</source>
        <translation>가중치: 아직 실행 없음</translation>
    </message>
    <message>
        <source>Weights: no run</source>
        <translation>가중치: 실행 없음</translation>
    </message>
    <message>
        <source>Weights at the start: all zero</source>
        <translation>시작할 때의 가중치: 모두 0</translation>
    </message>
    <message>
        <source>Weights, epoch %1 pattern %2</source>
        <translation>가중치, 에포크 %1 패턴 %2</translation>
    </message>
    <message>
        <source>Trained weights</source>
        <translation>학습된 가중치</translation>
    </message>
    <message>
        <source>Row %1: end of epoch %2</source>
        <translation>%1행: 에포크 %2의 끝</translation>
    </message>
    <message>
        <source>Row %1: epoch %2, pattern %3</source>
        <translation>%1행: 에포크 %2, 패턴 %3</translation>
    </message>
    <message>
        <source>weight × pixel</source>
        <translation>가중치 × 픽셀</translation>
    </message>
    <message>
        <source>limit weight</source>
        <translation>수렴 가중치</translation>
    </message>
    <message>
        <source>weight at trace row %1</source>
        <translation>학습 기록 %1행의 가중치</translation>
    </message>
    <message>
        <source>weight</source>
        <translation>가중치</translation>
    </message>
    <message>
        <source>Weight map</source>
        <translation>가중치 지도</translation>
    </message>
    <message>
        <source>Weight map: the unit&apos;s 25 weights (it has no bias), cell k where pad pixel k sits; red positive, blue negative, white zero, scaled to the largest magnitude shown beside it.
Follows the run while it trains and shows the trained weights after it; while Explain step is open, the weights after the selected trace row, the cells its step changed outlined.
After a recognition test, &quot;Contributions&quot; shows weight × pixel of the drawing instead: the cells add up to the result under %1.
&quot;Limit&quot; shows the weights a converging run heads for.</source>
        <translation>가중치 지도: 뉴런의 가중치 25개(편향은 없음)를 보여 줍니다. 칸 k는 패드의 픽셀 k가 있는 자리에 있습니다. 빨강은 양수, 파랑은 음수, 흰색은 0이며, 색은 옆에 보이는 가장 큰 크기에 맞춥니다.
학습하는 동안 실행을 따라가고, 끝나면 학습된 가중치를 보여 줍니다. 단계 설명이 열려 있으면 선택한 학습 기록 행 뒤의 가중치를 보여 주고, 그 단계에서 바뀐 칸에 테두리를 두릅니다.
인식 테스트 뒤에는 &quot;기여도&quot;가 그 대신 그림의 가중치 × 픽셀을 보여 줍니다. 칸들을 모두 더하면 %1 아래의 결과가 됩니다.
&quot;수렴값&quot;은 수렴하는 실행이 향하는 가중치를 보여 줍니다.</translation>
    </message>
    <message>
        <source>Contributions</source>
        <translation>기여도</translation>
    </message>
    <message>
        <source>Show contributions</source>
        <translation>기여도 보기</translation>
    </message>
    <message>
        <source>Show weight × pixel for the pattern of the last recognition test: with no bias, the cells add up to the result exactly. Available after %1.</source>
        <translation>마지막 인식 테스트 패턴의 가중치 × 픽셀을 보여 줍니다. 편향이 없으므로 칸들을 더하면 정확히 결과가 됩니다. %1 뒤에 쓸 수 있습니다.</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>수렴값</translation>
    </message>
    <message>
        <source>Show limit</source>
        <translation>수렴값 보기</translation>
    </message>
    <message>
        <source>Show the weights a converging run heads for: the least-squares weights X⁺t with the smallest norm (where runs from all-zero weights end up), on the same colour scale.</source>
        <translation>수렴하는 실행이 향하는 가중치를 같은 색 눈금으로 보여 줍니다. 노름이 가장 작은 최소제곱 가중치 X⁺t로, 모두 0인 가중치에서 시작한 실행이 이르는 곳입니다.</translation>
    </message>
    <message>
        <source>Weights</source>
        <translation>가중치</translation>
    </message>
    <message>
        <source>Show weights</source>
        <translation>가중치 보기</translation>
    </message>
    <message>
        <source>Show the unit&apos;s 25 weights in the map (the unit has no bias).</source>
        <translation>지도에 뉴런의 가중치 25개를 보여 줍니다 (뉴런에는 편향이 없습니다).</translation>
    </message>
    <message>
        <source>Weight × pixel, sum %1</source>
        <translation>가중치 × 픽셀, 합 %1</translation>
    </message>
    <message>
        <source>Limit: least-squares weights X⁺t</source>
        <translation>수렴값: 최소제곱 가중치 X⁺t</translation>
    </message>
    <message>
        <source>no finite values</source>
        <translation>유한한 값 없음</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <translation>%1부터 %2까지</translation>
    </message>
    <message>
        <source>, some not finite</source>
        <translation>, 일부는 유한하지 않음</translation>
    </message>
    <message>
        <source>Pixel %1 (row %2, column %3): weight %4</source>
        <translation>픽셀 %1 (%2행 %3열): 가중치 %4</translation>
    </message>
    <message>
        <source>Pixel %1 (row %2, column %3): weight × pixel %4</source>
        <translation>픽셀 %1 (%2행 %3열): 가중치 × 픽셀 %4</translation>
    </message>
    <message>
        <source>Pixel %1 (row %2, column %3): limit weight %4</source>
        <translation>픽셀 %1 (%2행 %3열): 수렴 가중치 %4</translation>
    </message>
    <message>
        <source>, changed by this step</source>
        <translation>, 이 단계에서 바뀜</translation>
    </message>
    <message>
        <source>Pixel %1, row %2, column %3</source>
        <translation>픽셀 %1, %2행 %3열</translation>
    </message>
    <message>
        <source>, no value</source>
        <translation>, 값 없음</translation>
    </message>
    <message>
        <source>, changed by its step</source>
        <translation>, 그 단계에서 바뀜</translation>
    </message>
    <message>
        <source>Weight map cells</source>
        <translation>가중치 지도 칸</translation>
    </message>
    <message>
        <source>The cells sit as the pad&apos;s pixels do; each shows its pixel&apos;s weight × pixel.</source>
        <translation>칸들은 패드의 픽셀과 같은 자리에 있으며, 각 칸은 그 픽셀의 가중치 × 픽셀 값을 보여 줍니다.</translation>
    </message>
    <message>
        <source>The cells sit as the pad&apos;s pixels do; each shows its pixel&apos;s limit weight.</source>
        <translation>칸들은 패드의 픽셀과 같은 자리에 있으며, 각 칸은 그 픽셀의 수렴 가중치 값을 보여 줍니다.</translation>
    </message>
    <message>
        <source>The cells sit as the pad&apos;s pixels do; each shows its pixel&apos;s weight at trace row %1.</source>
        <translation>칸들은 패드의 픽셀과 같은 자리에 있으며, 각 칸은 그 픽셀의 학습 기록 %1행의 가중치 값을 보여 줍니다.</translation>
    </message>
    <message>
        <source>The cells sit as the pad&apos;s pixels do; each shows its pixel&apos;s weight.</source>
        <translation>칸들은 패드의 픽셀과 같은 자리에 있으며, 각 칸은 그 픽셀의 가중치 값을 보여 줍니다.</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>%1행</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>%1열</translation>
    </message>
    <message>
        <source>; changed by this step, outlined: pixels %1</source>
        <translation>; 이 단계에서 바뀐 칸(테두리): 픽셀 %1</translation>
    </message>
    <message>
        <source>Epoch %1, pattern %2</source>
        <translation>에포크 %1, 패턴 %2</translation>
    </message>
    <message>
        <source>y = %1</source>
        <translation>y = %1</translation>
    </message>
    <message>
        <source>target t = %1</source>
        <translation>목표값 t = %1</translation>
    </message>
    <message>
        <source>error e = t − y = %1</source>
        <translation>오차 e = t − y = %1</translation>
    </message>
    <message>
        <source>Δw = η × e × x = %1 × %2 × x</source>
        <translation>Δw = η × e × x = %1 × %2 × x</translation>
    </message>
    <message>
        <source>lit inputs: %1 each, unlit inputs: %2</source>
        <translation>켜진 입력: 각각 %1, 꺼진 입력: %2</translation>
    </message>
    <message>
        <source>Start a run or select a pattern row: the unit&apos;s step is drawn here.</source>
        <translation>학습을 시작하거나 패턴 행을 선택하세요. 뉴런의 단계가 여기에 그려집니다.</translation>
    </message>
    <message>
        <source>Met: no weights fit these %1 patterns exactly.</source>
        <translation>달성: 어떤 가중치도 이 패턴 %1개를 정확히 맞추지 못합니다.</translation>
    </message>
    <message>
        <source>Best so far: under %1 after %2 epochs, at the rate %3.</source>
        <translation>지금까지 최고: 학습률 %3에서 %2 에포크 만에 %1 미만.</translation>
    </message>
    <message>
        <source>Met: %1 settles, %2 % below the critical rate %3.</source>
        <translation>달성: %1은 자리를 잡으며, 임계 학습률 %3보다 %2% 작습니다.</translation>
    </message>
    <message>
        <source>Met: the unit answered %1.</source>
        <translation>달성: 뉴런이 %1이라고 답했습니다.</translation>
    </message>
    <message>
        <source>Find the largest rate that still settles in %1 epochs, at most %2 % below the critical rate.</source>
        <translation>%1 에포크에서 아직 자리를 잡는 가장 큰 학습률을 찾으세요. 임계 학습률보다 %2% 이내로 작아야 합니다.</translation>
    </message>
    <message>
        <source>Draw a pattern the trained unit answers about %1 for, within %2.</source>
        <translation>학습된 뉴런이 약 %1(±%2)이라고 답하는 패턴을 그리세요.</translation>
    </message>
    <message>
        <source>Make a training set of %1 patterns the unit cannot fit exactly.</source>
        <translation>뉴런이 정확히 맞출 수 없는, 패턴 %1개로 된 학습 패턴을 만드세요.</translation>
    </message>
    <message>
        <source>Bring the TSS under %1 in as few epochs as you can.</source>
        <translation>되도록 적은 에포크 안에 TSS를 %1 미만으로 낮추세요.</translation>
    </message>
    <message>
        <source>Not a deltapad lesson: its first entry must be lesson=1</source>
        <translation>델타패드 수업이 아닙니다: 첫 항목은 lesson=1이어야 합니다</translation>
    </message>
    <message>
        <source>Made by a newer deltapad: version %1</source>
        <translation>더 새로운 델타패드로 만든 수업입니다: 버전 %1</translation>
    </message>
    <message>
        <source>Unknown entry: %1</source>
        <translation>알 수 없는 항목: %1</translation>
    </message>
    <message>
        <source>Entry given twice: %1</source>
        <translation>두 번 나온 항목: %1</translation>
    </message>
    <message>
        <source>Bad value of the entry %1</source>
        <translation>항목 %1의 값이 잘못되었습니다</translation>
    </message>
    <message>
        <source>The entry %1 is longer than %2 characters</source>
        <translation>항목 %1이(가) %2자보다 깁니다</translation>
    </message>
    <message>
        <source>Unknown name in the entry %1: %2</source>
        <translation>항목 %1에 알 수 없는 이름: %2</translation>
    </message>
    <message>
        <source>Pattern %1: its rows must be five characters of 0-9 and a-v, found %2</source>
        <translation>패턴 %1: 행은 0-9, a-v 중 다섯 글자여야 하는데 %2입니다</translation>
    </message>
    <message>
        <source>Pattern %1: its target must be a number such as 12.5, found %2</source>
        <translation>패턴 %1: 목표값은 12.5 같은 숫자여야 하는데 %2입니다</translation>
    </message>
    <message>
        <source>Pattern %1: a training set holds at most %2 patterns</source>
        <translation>패턴 %1: 학습 패턴은 %2개까지입니다</translation>
    </message>
    <message>
        <source>The lesson is larger than %1 KiB</source>
        <translation>수업이 %1 KiB보다 큽니다</translation>
    </message>
    <message>
        <source>The lesson is not UTF-8 text</source>
        <translation>수업이 UTF-8 텍스트가 아닙니다</translation>
    </message>
    <message>
        <source>The entry %1 holds a control character</source>
        <translation>항목 %1에 제어 문자가 있습니다</translation>
    </message>
    <message>
        <source>Preview at rate %1: </source>
        <translation>학습률 %1 미리 보기: </translation>
    </message>
    <message>
        <source>Fastest rate %1</source>
        <translation>가장 빠른 학습률 %1</translation>
    </message>
    <message>
        <source>%1, stays where it starts</source>
        <translation>%1, 처음 값에 머묾</translation>
    </message>
    <message>
        <source>%1, grows without bound</source>
        <translation>%1, 끝없이 커짐</translation>
    </message>
    <message>
        <source>%1, settles</source>
        <translation>%1, 자리를 잡음</translation>
    </message>
    <message>
        <source>Preview at rate %1, %2 epochs</source>
        <translation>학습률 %1 미리 보기, %2 에포크</translation>
    </message>
    <message>
        <source>%1 of %2 challenges met</source>
        <translation>도전 과제 %2개 중 %1개 달성</translation>
    </message>
    <message>
        <source>Right (within %1).</source>
        <translation>맞았습니다 (%1 이내).</translation>
    </message>
    <message>
        <source>Not right (more than %1 off).</source>
        <translation>틀렸습니다 (%1보다 더 벗어남).</translation>
    </message>
    <message>
        <source>It moves no weight: the TSS stays where it started.</source>
        <translation>가중치가 하나도 움직이지 않습니다. TSS는 처음 그대로입니다.</translation>
    </message>
    <message>
        <source>It settles: this set has no critical rate.</source>
        <translation>수렴합니다. 이 패턴들에는 임계 학습률이 없습니다.</translation>
    </message>
    <message>
        <source>It settles: this set&apos;s critical rate is %1.</source>
        <translation>수렴합니다. 이 패턴들의 임계 학습률은 %1입니다.</translation>
    </message>
    <message>
        <source>It grows without bound: this set&apos;s critical rate is %1.</source>
        <translation>끝없이 커집니다. 이 패턴들의 임계 학습률은 %1입니다.</translation>
    </message>
    <message>
        <source>What will the unit answer for epoch %1, pattern %2 (target %3)?</source>
        <translation>에포크 %1, 패턴 %2 (목표값 %3)에 뉴런은 어떤 값을 낼까요?</translation>
    </message>
    <message>
        <source>Will the rate %1 settle or grow without bound?</source>
        <translation>학습률 %1에서 학습이 수렴할까요, 끝없이 커질까요?</translation>
    </message>
    <message>
        <source>What will the unit answer for your drawing?</source>
        <translation>그린 패턴에 뉴런은 어떤 값을 낼까요?</translation>
    </message>
    <message>
        <source>You predicted %1; the unit answered %2 (error %3).</source>
        <translation>예측 %1, 뉴런의 답 %2 (차이 %3).</translation>
    </message>
    <message>
        <source>You predicted %1 for your drawing; the unit answered %2 (gap %3).</source>
        <translation>그린 패턴에 대한 예측 %1, 뉴런의 답 %2 (차이 %3).</translation>
    </message>
    <message>
        <source>You predicted that the rate %1 grows without bound.</source>
        <translation>학습률 %1에서 끝없이 커진다고 예측했습니다.</translation>
    </message>
    <message>
        <source>You predicted that the rate %1 settles.</source>
        <translation>학습률 %1에서 수렴한다고 예측했습니다.</translation>
    </message>
    <message>
        <source>Right.</source>
        <translation>맞았습니다.</translation>
    </message>
    <message>
        <source>Not right.</source>
        <translation>틀렸습니다.</translation>
    </message>
    <message>
        <source>Right (within %1%).</source>
        <translation>맞았습니다 (%1% 이내).</translation>
    </message>
    <message>
        <source>Not right (more than %1% off).</source>
        <translation>틀렸습니다 (%1%보다 더 벗어남).</translation>
    </message>
    <message>
        <source>You guessed the TSS %1; the run ended with %2.</source>
        <translation>예측한 TSS %1, 학습이 끝난 TSS %2.</translation>
    </message>
    <message>
        <source>%1 of %2 predictions right</source>
        <translation>예측 %2개 중 %1개 맞음</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Korean</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>언어(&amp;L)</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>deltapad shows its texts in this language from its next start.</source>
        <translation>델타패드를 다음에 시작할 때부터 이 언어로 보여 줍니다.</translation>
    </message>
    <message>
        <source>The language cannot be kept for the next start.
%1</source>
        <translation>다음 시작에 쓸 언어를 저장할 수 없습니다.
%1</translation>
    </message>
</context>
<context>
    <name>LearningCurve</name>
    <message>
        <source>built-in digits</source>
        <translation>기본 숫자</translation>
    </message>
    <message>
        <source>&amp;Clear earlier runs</source>
        <translation>이전 실행 지우기(&amp;C)</translation>
    </message>
    <message>
        <source>Keep only the current run&apos;s learning curve</source>
        <translation>현재 실행의 학습 곡선만 남깁니다.</translation>
    </message>
    <message>
        <source>rate %1, 1 epoch, %2</source>
        <translation>학습률 %1, 1 에포크, %2</translation>
    </message>
    <message>
        <source>rate %1, %2 epochs, %3</source>
        <translation>학습률 %1, %2 에포크, %3</translation>
    </message>
    <message>
        <source>epoch %1: TSS %2</source>
        <translation>에포크 %1: TSS %2</translation>
    </message>
    <message>
        <source>Click to hide or show this run.</source>
        <translation>클릭하면 이 실행을 숨기거나 다시 보여 줍니다.</translation>
    </message>
    <message>
        <source>Learning curve runs</source>
        <translation>학습 곡선의 실행 목록</translation>
    </message>
    <message>
        <source>Learning curve</source>
        <translation>학습 곡선</translation>
    </message>
    <message>
        <source>Learning curve: the TSS (sum of the squared errors of the training set&apos;s patterns) after every finished epoch of the current run, exact rather than the grid&apos;s whole number, on a logarithmic scale over the epochs.
The unit has 25 weights, no bias and no activation.
A red line marks where the run diverged: its values were no longer finite.
The dashed green line is the fall the rate analysis predicts, toward the TSS the run settles at.
The session&apos;s last runs are kept, the earlier ones in light colours: click an entry of the legend, or use the context menu (Shift+F10), to hide or show a run.
The TSS axis fits the newest run and the runs near it; a curve beyond it stops at the edge with an arrow. &quot;fit all runs&quot; in the legend, or the F key, fits every run shown.</source>
        <translation>학습 곡선: 현재 실행에서 에포크가 끝날 때마다의 TSS(학습 패턴들의 오차 제곱합)를 에포크에 따라 로그 눈금으로 그립니다. 표의 정수가 아니라 정확한 값입니다.
뉴런에는 가중치 25개가 있고, 편향과 활성화 함수는 없습니다.
빨간 선은 실행이 발산한 곳, 곧 값이 더는 유한하지 않게 된 곳을 표시합니다.
초록 점선은 학습률 분석이 예상하는 감소로, 실행이 자리 잡을 TSS를 향합니다.
이번 세션의 마지막 실행들이 남으며, 앞의 실행은 옅은 색으로 그려집니다. 범례의 항목을 클릭하거나 바로 가기 메뉴(Shift+F10)를 쓰면 실행을 숨기거나 다시 보여 줍니다.
TSS 축은 가장 최근 실행과 그 가까이 있는 실행에 맞춰집니다. 축을 벗어나는 곡선은 가장자리에서 화살표와 함께 멈춥니다. 범례의 &quot;모든 실행에 맞춤&quot;이나 F 키는 축을 보이는 모든 실행에 맞춥니다.</translation>
    </message>
    <message>
        <source>predicted fall</source>
        <translation>예상 감소</translation>
    </message>
    <message>
        <source>predicted fall toward TSS %1</source>
        <translation>예상 감소 (TSS %1 쪽으로)</translation>
    </message>
    <message>
        <source>No run.</source>
        <translation>실행 없음.</translation>
    </message>
    <message>
        <source>The TSS of each epoch appears here while a run trains.</source>
        <translation>실행이 학습하는 동안 에포크마다의 TSS가 여기에 나타납니다.</translation>
    </message>
    <message>
        <source>no run</source>
        <translation>실행 없음</translation>
    </message>
    <message>
        <source>epoch %1: %2</source>
        <translation>에포크 %1: %2</translation>
    </message>
    <message>
        <source>Predicted by the rate analysis: the distance of the TSS to %1, where the run settles, shrinks by a factor of %2 per epoch (contraction %3).</source>
        <translation>학습률 분석의 예상: 실행이 자리 잡을 TSS %1까지의 거리가 에포크마다 %2배로 줄어듭니다 (수축률 %3).</translation>
    </message>
    <message>
        <source>TSS per epoch (log scale)</source>
        <translation>에포크별 TSS (로그 눈금)</translation>
    </message>
    <message>
        <source>diverged</source>
        <translation>발산</translation>
    </message>
    <message>
        <source>epoch</source>
        <translation>에포크</translation>
    </message>
    <message>
        <source>Fit the TSS axis to every run shown, or to the newest run and the runs near it. Click to switch.</source>
        <translation>TSS 축을 보이는 모든 실행에 맞추거나, 가장 최근 실행과 그 가까이 있는 실행에 맞춥니다. 클릭하면 바뀝니다.</translation>
    </message>
    <message>
        <source>fit all runs</source>
        <translation>모든 실행에 맞춤</translation>
    </message>
    <message>
        <source>preview at rate %1, %2 epochs, %3</source>
        <translation>학습률 %1 미리 보기, %2 에포크, %3</translation>
    </message>
    <message>
        <source>preview %1</source>
        <translation>미리 보기 %1</translation>
    </message>
    <message>
        <source>preview, epoch %1: %2</source>
        <translation>미리 보기, 에포크 %1: %2</translation>
    </message>
</context>
<context>
    <name>LessonActions</name>
    <message>
        <source>Lessons (*.%1);;All files (*)</source>
        <translation>수업 파일 (*.%1);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>Open &amp;lesson…</source>
        <translation>수업 열기(&amp;L)…</translation>
    </message>
    <message>
        <source>Set the window up as a lesson file says</source>
        <translation>수업 파일대로 창을 준비합니다</translation>
    </message>
    <message>
        <source>Write the window&apos;s set-up, with a title and a note, to a lesson file</source>
        <translation>창의 설정을 제목, 안내와 함께 수업 파일에 씁니다</translation>
    </message>
    <message>
        <source>Show the controls a lesson hid</source>
        <translation>수업이 숨긴 컨트롤을 다시 보입니다</translation>
    </message>
    <message>
        <source>The lesson &quot;%1&quot; cannot be read: %2</source>
        <translation>수업 &quot;%1&quot;을(를) 읽을 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The lesson &quot;%1&quot; cannot be used: %2</source>
        <translation>수업 &quot;%1&quot;을(를) 사용할 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The lesson cannot be saved: %1</source>
        <translation>수업을 저장할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>The lesson could not be saved to &quot;%1&quot;: %2</source>
        <translation>수업을 &quot;%1&quot;에 저장하지 못했습니다: %2</translation>
    </message>
    <message>
        <source>Open lesson</source>
        <translation>수업 열기</translation>
    </message>
    <message>
        <source>Save lesson as</source>
        <translation>수업을 다른 이름으로 저장</translation>
    </message>
    <message>
        <source>deltapad shows its texts in %1 from its next start.</source>
        <translation>델타패드를 다음에 시작할 때부터 %1(으)로 보여 줍니다.</translation>
    </message>
    <message>
        <source>Lesson</source>
        <translation>수업</translation>
    </message>
    <message>
        <source>Save lesso&amp;n as…</source>
        <translation>수업을 다른 이름으로 저장(&amp;N)…</translation>
    </message>
    <message>
        <source>Show &amp;all controls</source>
        <translation>모든 컨트롤 보이기(&amp;A)</translation>
    </message>
</context>
<context>
    <name>LessonDialog</name>
    <message>
        <source>Save lesson</source>
        <translation>수업 저장</translation>
    </message>
    <message>
        <source>What the class should try, look at or answer</source>
        <translation>학생들이 해 보거나 살펴보거나 답할 것</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>제목(&amp;T):</translation>
    </message>
    <message>
        <source>&amp;Note:</source>
        <translation>안내(&amp;N):</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Learning rate</source>
        <translation>학습률</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>파일(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>끝내기(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>실행(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Train</source>
        <translation>학습 하기(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>보기(&amp;V)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>The selection holds %L1 cells, more than can be copied without keeping the window waiting. Save the whole trace with File &gt; Save trace as CSV… (Ctrl+S), or select fewer rows.</source>
        <translation>선택한 셀이 %L1개입니다. 창을 멈추지 않고 복사할 수 있는 양보다 많습니다. 파일 &gt; 학습 기록을 CSV로 저장…(Ctrl+S)으로 학습 기록 전체를 저장하거나, 행을 더 적게 선택하세요.</translation>
    </message>
</context>
<context>
    <name>NeuronView</name>
    <message>
        <source>The unit</source>
        <translation>뉴런</translation>
    </message>
</context>
<context>
    <name>PatternEditor</name>
    <message>
        <source>Edit patterns</source>
        <translation>패턴 편집</translation>
    </message>
    <message>
        <source>Patterns</source>
        <translation>패턴</translation>
    </message>
    <message>
        <source>Pi&amp;xels:</source>
        <translation>픽셀(&amp;X):</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>목표값</translation>
    </message>
    <message>
        <source>&amp;Target:</source>
        <translation>목표값(&amp;T):</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>추가(&amp;A)</translation>
    </message>
    <message>
        <source>Adds a blank pattern at the end</source>
        <translation>맨 끝에 빈 패턴을 추가합니다.</translation>
    </message>
    <message>
        <source>&amp;Duplicate</source>
        <translation>복제(&amp;D)</translation>
    </message>
    <message>
        <source>Adds a copy of the selected pattern after it</source>
        <translation>선택한 패턴을 복사해 바로 뒤에 추가합니다.</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>삭제(&amp;L)</translation>
    </message>
    <message>
        <source>Removes the selected pattern</source>
        <translation>선택한 패턴을 지웁니다.</translation>
    </message>
    <message>
        <source>Move &amp;up</source>
        <translation>위로(&amp;U)</translation>
    </message>
    <message>
        <source>Presents the selected pattern one place earlier</source>
        <translation>선택한 패턴을 한 자리 먼저 제시합니다.</translation>
    </message>
    <message>
        <source>Move dow&amp;n</source>
        <translation>아래로(&amp;N)</translation>
    </message>
    <message>
        <source>Presents the selected pattern one place later</source>
        <translation>선택한 패턴을 한 자리 나중에 제시합니다.</translation>
    </message>
    <message>
        <source>Add the pad&apos;s dra&amp;wing</source>
        <translation>패드 그림 추가(&amp;W)</translation>
    </message>
    <message>
        <source>Adds the drawing on the window&apos;s pad at the end</source>
        <translation>창의 패드에 그린 그림을 맨 끝에 추가합니다.</translation>
    </message>
    <message>
        <source>&amp;Built-in digits</source>
        <translation>기본 숫자(&amp;B)</translation>
    </message>
    <message>
        <source>Replaces every pattern by the eleven built-in ones</source>
        <translation>모든 패턴을 기본 패턴 11개로 바꿉니다.</translation>
    </message>
    <message>
        <source>Pattern %1: target %2</source>
        <translation>패턴 %1: 목표값 %2</translation>
    </message>
    <message>
        <source>Pattern %1: target not a number</source>
        <translation>패턴 %1: 목표값이 숫자가 아님</translation>
    </message>
    <message>
        <source>&amp;Patterns: %1 (1 to %2)</source>
        <translation>패턴(&amp;P): %1개 (1~%2개)</translation>
    </message>
    <message>
        <source>The output the unit should learn for this pattern</source>
        <translation>이 패턴에 대해 뉴런이 배워야 할 출력입니다.</translation>
    </message>
    <message>
        <source>Write the target with a decimal point, as in 2.5</source>
        <translation>목표값은 2.5처럼 소수점으로 쓰세요.</translation>
    </message>
    <message>
        <source>Not a number: type a number such as 12.5 or -3</source>
        <translation>숫자가 아닙니다. 12.5나 -3과 같이 숫자를 입력하세요.</translation>
    </message>
</context>
<context>
    <name>PatternSetActions</name>
    <message>
        <source>&amp;Edit patterns…</source>
        <translation>패턴 편집(&amp;E)…</translation>
    </message>
    <message>
        <source>&amp;Open patterns…</source>
        <translation>패턴 열기(&amp;O)…</translation>
    </message>
    <message>
        <source>Save patterns &amp;as…</source>
        <translation>패턴을 다른 이름으로 저장(&amp;A)…</translation>
    </message>
    <message>
        <source>Edit, draw, add and remove the patterns the unit learns</source>
        <translation>뉴런이 배울 패턴을 고치고, 그리고, 추가하고, 지웁니다.</translation>
    </message>
    <message>
        <source>Train on the patterns of a pattern file</source>
        <translation>패턴 파일의 패턴으로 학습합니다.</translation>
    </message>
    <message>
        <source>Write the patterns in use to a pattern file</source>
        <translation>지금 쓰는 패턴을 패턴 파일로 저장합니다.</translation>
    </message>
    <message>
        <source>Training set</source>
        <translation>학습 패턴</translation>
    </message>
    <message>
        <source>1 pattern</source>
        <translation>패턴 1개</translation>
    </message>
    <message>
        <source>%1 patterns</source>
        <translation>패턴 %1개</translation>
    </message>
    <message>
        <source>%1, %2, edited</source>
        <translation>%1, %2, 편집됨</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, edited</source>
        <translation>%1, 편집됨</translation>
    </message>
    <message>
        <source>built-in digits</source>
        <translation>기본 숫자</translation>
    </message>
    <message>
        <source>The patterns of &quot;%1&quot; cannot be used: %2</source>
        <translation>&quot;%1&quot;의 패턴은 쓸 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The patterns could not be saved to &quot;%1&quot;: %2</source>
        <translation>패턴을 &quot;%1&quot;에 저장하지 못했습니다: %2</translation>
    </message>
    <message>
        <source>Open patterns</source>
        <translation>패턴 열기</translation>
    </message>
    <message>
        <source>Save patterns as</source>
        <translation>패턴을 다른 이름으로 저장</translation>
    </message>
    <message>
        <source>Patterns</source>
        <translation>패턴</translation>
    </message>
    <message>
        <source>Pattern files (*.txt);;All files (*)</source>
        <translation>패턴 파일 (*.txt);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>The patterns of &quot;%1&quot; cannot be read: %2</source>
        <translation>&quot;%1&quot;의 패턴을 읽을 수 없습니다: %2</translation>
    </message>
</context>
<context>
    <name>PictureDialog</name>
    <message>
        <source>the image could not be encoded</source>
        <translation>이미지를 만들 수 없습니다</translation>
    </message>
    <message>
        <source>The picture was not saved to &quot;%1&quot;: %2</source>
        <translation>그림을 &quot;%1&quot;에 저장하지 못했습니다: %2</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>그림 저장</translation>
    </message>
    <message>
        <source>Copy picture</source>
        <translation>그림 복사</translation>
    </message>
    <message>
        <source>Picture of</source>
        <translation>그림 대상</translation>
    </message>
    <message>
        <source>The part of the window the picture shows</source>
        <translation>그림에 담을 창의 부분입니다.</translation>
    </message>
    <message>
        <source>Screen resolution</source>
        <translation>화면 해상도</translation>
    </message>
    <message>
        <source>Twice the resolution, for slides</source>
        <translation>두 배 해상도 (슬라이드용)</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>Pixels of a PNG image; an SVG drawing scales to any size</source>
        <translation>PNG 이미지의 픽셀 크기입니다. SVG 그림은 어떤 크기로도 선명하게 늘어납니다.</translation>
    </message>
    <message>
        <source>Pixels of the image on the clipboard</source>
        <translation>클립보드에 넣을 이미지의 픽셀 크기입니다.</translation>
    </message>
    <message>
        <source>&amp;Picture of:</source>
        <translation>그림 대상(&amp;P):</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>크기(&amp;S):</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>저장…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation>PNG 이미지 (*.png);;SVG 그림 (*.svg)</translation>
    </message>
</context>
<context>
    <name>PixelGrid</name>
    <message>
        <source>Pixels</source>
        <translation>픽셀</translation>
    </message>
    <message>
        <source>Arrow keys move between pixels, Space switches a pixel on or off</source>
        <translation>화살표 키로 픽셀 사이를 옮겨 다니고, 스페이스 키로 픽셀을 켜거나 끕니다.</translation>
    </message>
    <message>
        <source>Pixel row %1, column %2</source>
        <translation>픽셀 %1행 %2열</translation>
    </message>
</context>
<context>
    <name>PredictionDialog</name>
    <message>
        <source>Predict first</source>
        <translation>먼저 예측하기</translation>
    </message>
    <message>
        <source>It &amp;settles</source>
        <translation>수렴한다(&amp;S)</translation>
    </message>
    <message>
        <source>It &amp;grows without bound</source>
        <translation>끝없이 커진다(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;TSS after the run (optional):</source>
        <translation>학습 뒤의 TSS (선택)(&amp;T):</translation>
    </message>
    <message>
        <source>&amp;Your prediction:</source>
        <translation>예측값(&amp;Y):</translation>
    </message>
</context>
<context>
    <name>PredictionPanel</name>
    <message>
        <source>&amp;Predict first</source>
        <translation>먼저 예측하기(&amp;P)</translation>
    </message>
    <message>
        <source>Predictions</source>
        <translation>예측</translation>
    </message>
    <message>
        <source>Before a step, a run or the recognition test, say what you expect</source>
        <translation>단계, 학습, 인식 테스트 전에 결과를 먼저 예측합니다</translation>
    </message>
</context>
<context>
    <name>RateSliderPanel</name>
    <message>
        <source>Rate slider</source>
        <translation>학습률 슬라이더</translation>
    </message>
</context>
<context>
    <name>RateSliderView</name>
    <message>
        <source>Rate slider</source>
        <translation>학습률 슬라이더</translation>
    </message>
    <message>
        <source>Learning rate</source>
        <translation>학습률</translation>
    </message>
    <message>
        <source>from %1 to %2, a logarithmic scale</source>
        <translation>%1부터 %2까지, 로그 눈금</translation>
    </message>
    <message>
        <source>Moving the slider runs the training set at its rate for the epochs in the box and draws the learning curve and the weight map as a preview. Letting go writes the rate into the rate box; the Train button trains with the box.</source>
        <translation>슬라이더를 움직이면 그 학습률로 반복횟수 칸의 에포크만큼 패턴들을 학습시켜 학습 곡선과 가중치 지도에 미리 보여 줍니다. 슬라이더를 놓으면 그 학습률이 학습가중치 칸에 적히고, 학습 하기 버튼은 그 칸의 값으로 학습합니다.</translation>
    </message>
    <message>
        <source>Rate %1</source>
        <translation>학습률 %1</translation>
    </message>
</context>
<context>
    <name>RateSweepPlot</name>
    <message>
        <source>Rate sweep</source>
        <translation>학습률 훑기</translation>
    </message>
    <message>
        <source>Rate sweep: the TSS after the run&apos;s number of epochs (at most 1000) for 241 rates from 0.001 to 1, both axes logarithmic. Each point is the TSS a real run at that rate would show. The TSS axis ends a little above the TSS before any learning (all weights 0). Black: the rate in the box; green: the fastest rate; red: the critical rate, above which runs diverge, marked red along the top. Point at the curve, or use the arrow keys, for exact numbers.</source>
        <translation>학습률 훑기: 0.001부터 1까지 학습률 241개에 대해, 실행의 에포크 수(최대 1000)만큼 학습한 뒤의 TSS를 두 축 모두 로그 눈금으로 그립니다. 각 점은 그 학습률로 실제로 실행했을 때 나올 TSS입니다. TSS 축은 학습 전(가중치가 모두 0일 때)의 TSS보다 조금 위에서 끝납니다. 검정은 칸의 학습률, 초록은 가장 빠른 학습률, 빨강은 임계 학습률입니다. 임계 학습률보다 큰 학습률의 실행은 발산하며, 위쪽 가장자리에 빨갛게 표시됩니다. 정확한 수를 보려면 곡선을 가리키거나 화살표 키를 쓰세요.</translation>
    </message>
    <message>
        <source>rate %1: TSS %2</source>
        <translation>학습률 %1: TSS %2</translation>
    </message>
    <message>
        <source>%1 (diverges)</source>
        <translation>%1 (발산)</translation>
    </message>
    <message>
        <source>TSS after %1 epochs by rate (log-log)</source>
        <translation>학습률별 %1 에포크 뒤의 TSS (로그-로그)</translation>
    </message>
    <message>
        <source>Point at the curve for exact numbers.</source>
        <translation>정확한 수를 보려면 곡선을 가리키세요.</translation>
    </message>
    <message>
        <source>critical</source>
        <translation>임계</translation>
    </message>
    <message>
        <source>fastest</source>
        <translation>가장 빠름</translation>
    </message>
    <message>
        <source>rate</source>
        <translation>현재</translation>
    </message>
    <message>
        <source>learning rate</source>
        <translation>학습률</translation>
    </message>
    <message>
        <source>diverges</source>
        <translation>발산</translation>
    </message>
    <message>
        <source>TSS after %1 epochs for %2 rates from %3 to %4</source>
        <translation>%3부터 %4까지 학습률 %2개에 대한 %1 에포크 뒤의 TSS</translation>
    </message>
    <message>
        <source>; lowest TSS %1 at rate %2</source>
        <translation>; 가장 낮은 TSS %1 (학습률 %2)</translation>
    </message>
    <message>
        <source>; %1 of the runs diverged</source>
        <translation>; 실행 %1개 발산</translation>
    </message>
    <message>
        <source>; picked %1</source>
        <translation>; 선택: %1</translation>
    </message>
</context>
<context>
    <name>RateView</name>
    <message>
        <source>At the rate in the box (%1) each epoch multiplies the distance to the limit by %2</source>
        <translation>칸의 학습률(%1)에서는 에포크마다 수렴값까지의 거리가 %2배가 됩니다</translation>
    </message>
    <message>
        <source>: 1 or more, so this run does not settle; it diverges.</source>
        <translation>: 1 이상이므로 이 실행은 자리 잡지 못하고 발산합니다.</translation>
    </message>
    <message>
        <source>: the TSS falls by about %1 decades per epoch (2·log10 of it).</source>
        <translation>: TSS는 에포크마다 약 %1자릿수씩 줄어듭니다 (그 배수의 상용로그 × 2).</translation>
    </message>
    <message>
        <source>: the TSS settles at %1, its distance to it falling by about %2 decades per epoch (log10 of it).</source>
        <translation>: TSS는 %1에 자리 잡고, 그곳까지의 거리는 에포크마다 약 %2자릿수씩 줄어듭니다 (그 배수의 상용로그).</translation>
    </message>
    <message>
        <source>Limit: %1 of the %2 patterns are independent; a converging run heads for the least-squares weights X⁺t (see Limit in the weight map)</source>
        <translation>수렴값: 패턴 %2개 중 %1개가 일차 독립입니다. 수렴하는 실행은 최소제곱 가중치 X⁺t로 향합니다 (가중치 지도의 수렴값 참고)</translation>
    </message>
    <message>
        <source>, which meet every target: TSS 0.</source>
        <translation>. 이 가중치는 모든 목표값을 맞춥니다: TSS 0.</translation>
    </message>
    <message>
        <source>, TSS %1: the targets cannot all be met, so a run at a fixed rate ends circling near them instead of settling.</source>
        <translation>. 그 TSS는 %1입니다. 목표값을 모두 맞출 수는 없으므로, 고정된 학습률의 실행은 자리 잡지 못하고 그 근처를 맴돌며 끝납니다.</translation>
    </message>
    <message>
        <source>Learning rate</source>
        <translation>학습률</translation>
    </message>
    <message>
        <source>Learning rate figures</source>
        <translation>학습률 수치</translation>
    </message>
    <message>
        <source>The figures of the training set appear here.</source>
        <translation>학습 패턴의 수치가 여기에 나타납니다.</translation>
    </message>
    <message>
        <source>The rate sweep appears here.</source>
        <translation>학습률 훑기 그래프가 여기에 나타납니다.</translation>
    </message>
    <message>
        <source>No analysis for this training set: %1.</source>
        <translation>이 학습 패턴은 분석할 수 없습니다: %1.</translation>
    </message>
    <message>
        <source>Critical rate %1: above it the weights grow without bound for this set in this order; below it they settle.</source>
        <translation>임계 학습률 %1: 이 패턴들을 이 순서로 배울 때, 이보다 크면 가중치가 끝없이 커지고 작으면 자리를 잡습니다.</translation>
    </message>
    <message>
        <source>Fastest rate %1: each epoch there multiplies the distance to the limit by %2, the smallest factor any rate reaches.</source>
        <translation>가장 빠른 학습률 %1: 여기서는 에포크마다 수렴값까지의 거리가 %2배가 되며, 어떤 학습률도 이보다 작은 배수에 이르지 못합니다.</translation>
    </message>
    <message>
        <source>Per-pattern bound 2/max‖x‖² = %1: below it every single step shrinks the error of its own pattern; the critical rate can lie above it.</source>
        <translation>패턴별 한계 2/max‖x‖² = %1: 이보다 작으면 한 단계 한 단계가 언제나 자기 패턴의 오차를 줄입니다. 임계 학습률은 이보다 클 수 있습니다.</translation>
    </message>
    <message>
        <source>Batch bound 2/λmax(XᵀX) = %1: the limit for learning with the summed step of all patterns at once (batch learning).</source>
        <translation>배치 한계 2/λmax(XᵀX) = %1: 모든 패턴의 단계를 더해 한 번에 움직이는 학습(배치 학습)의 한계입니다.</translation>
    </message>
    <message>
        <source>Rate %1, contraction per epoch %2 (%3); critical rate %4; fastest rate %5 with contraction %6; per-pattern bound %7; batch bound %8; limit TSS %9.</source>
        <translation>학습률 %1, 에포크당 수축률 %2 (%3); 임계 학습률 %4; 가장 빠른 학습률 %5, 수축률 %6; 패턴별 한계 %7; 배치 한계 %8; 수렴값의 TSS %9.</translation>
    </message>
    <message>
        <source>converges</source>
        <translation>수렴</translation>
    </message>
    <message>
        <source>diverges</source>
        <translation>발산</translation>
    </message>
    <message>
        <source>No pattern has a lit pixel: every rate leaves the weights at 0, so nothing can be learnt; there is no critical or fastest rate.</source>
        <translation>켜진 픽셀이 있는 패턴이 없습니다: 어떤 학습률에서도 가중치가 0에 머물러 아무것도 배울 수 없으며, 임계 학습률도 가장 빠른 학습률도 없습니다.</translation>
    </message>
    <message>
        <source>: at rate 0 no weight moves, so this run neither settles nor diverges; its TSS stays at %1, where it starts.</source>
        <translation>: 학습률 0에서는 가중치가 전혀 움직이지 않으므로 이 실행은 자리 잡지도 발산하지도 않고, TSS는 처음 값 %1에 머뭅니다.</translation>
    </message>
    <message>
        <source>stays where it starts</source>
        <translation>처음 값에 머묾</translation>
    </message>
</context>
<context>
    <name>RunControls</name>
    <message>
        <source>&amp;Pause</source>
        <translation>일시 정지(&amp;P)</translation>
    </message>
    <message>
        <source>Pause or resume the run</source>
        <translation>실행을 일시 정지하거나 다시 계속합니다.</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>중지(&amp;T)</translation>
    </message>
    <message>
        <source>End the run now</source>
        <translation>실행을 지금 끝냅니다.</translation>
    </message>
    <message>
        <source>S&amp;lower</source>
        <translation>느리게(&amp;L)</translation>
    </message>
    <message>
        <source>Show fewer rows per second</source>
        <translation>1초에 보여 주는 행을 줄입니다.</translation>
    </message>
    <message>
        <source>&amp;Faster</source>
        <translation>빠르게(&amp;F)</translation>
    </message>
    <message>
        <source>Show more rows per second</source>
        <translation>1초에 보여 주는 행을 늘립니다.</translation>
    </message>
    <message>
        <source>&amp;Step</source>
        <translation>한 단계(&amp;S)</translation>
    </message>
    <message>
        <source>Show one more row, then pause</source>
        <translation>한 행을 더 보여 준 뒤 일시 정지합니다.</translation>
    </message>
    <message>
        <source>Step &amp;epoch</source>
        <translation>한 에포크(&amp;E)</translation>
    </message>
    <message>
        <source>Show the rows up to the next TSS row, then pause</source>
        <translation>다음 TSS 행까지 보여 준 뒤 일시 정지합니다.</translation>
    </message>
    <message>
        <source>&amp;Follow the newest row</source>
        <translation>최신 행 따라가기(&amp;F)</translation>
    </message>
    <message>
        <source>While a run is paced, keep its newest row in view</source>
        <translation>실행을 느리게 보는 동안 가장 최근 행을 계속 화면에 보여 줍니다.</translation>
    </message>
    <message>
        <source>Run controls</source>
        <translation>실행 도구</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>속도</translation>
    </message>
    <message>
        <source>Rows shown per second (F7 slower, F8 faster)</source>
        <translation>1초에 보여 주는 행의 수입니다 (F7 느리게, F8 빠르게).</translation>
    </message>
    <message>
        <source>Full speed</source>
        <translation>최고 속도</translation>
    </message>
    <message>
        <source>1 row/s</source>
        <translation>초당 1행</translation>
    </message>
    <message>
        <source>%1 rows/s</source>
        <translation>초당 %1행</translation>
    </message>
</context>
<context>
    <name>RunLifeCycle</name>
    <message>
        <source>Run stopped</source>
        <translation>실행 중지</translation>
    </message>
    <message>
        <source>The run was stopped because its trace reached %1 MB, half of the memory that was free when the run started. Every row so far is kept, and the recognition test uses the weights of the last row.</source>
        <translation>학습 기록이 %1 MB에 이르러 실행을 중지했습니다. 이는 실행을 시작할 때 남아 있던 메모리의 절반입니다. 지금까지의 행은 모두 남아 있고, 인식 테스트는 마지막 행의 가중치를 사용합니다.</translation>
    </message>
</context>
<context>
    <name>RunStatus</name>
    <message>
        <source>running</source>
        <translation>실행 중</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>일시 정지됨</translation>
    </message>
    <message>
        <source>ended</source>
        <translation>끝남</translation>
    </message>
    <message>
        <source>stopped: the trace reached its memory limit</source>
        <translation>중지됨: 학습 기록이 메모리 한도에 이름</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>중지됨</translation>
    </message>
    <message>
        <source>epoch %1 of %2 (the negative count %3 runs as %2)</source>
        <translation>에포크 %1/%2 (음수 횟수 %3은 %2로 실행)</translation>
    </message>
    <message>
        <source>epoch %1 of %2</source>
        <translation>에포크 %1/%2</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>%1행</translation>
    </message>
    <message>
        <source>%1 rows/s</source>
        <translation>초당 %1행</translation>
    </message>
    <message>
        <source>no run</source>
        <translation>실행 없음</translation>
    </message>
    <message>
        <source>stopped after row %1; the step in progress was completed</source>
        <translation>%1행 뒤에 중지됨, 진행 중이던 단계는 마침</translation>
    </message>
</context>
<context>
    <name>RunStatusBar</name>
    <message>
        <source>Run state</source>
        <translation>실행 상태</translation>
    </message>
    <message>
        <source>Epoch</source>
        <translation>에포크</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>행</translation>
    </message>
    <message>
        <source>Rows per second</source>
        <translation>초당 행 수</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>알림</translation>
    </message>
</context>
<context>
    <name>RunSummary</name>
    <message>
        <source>The run summary was not saved to &quot;%1&quot;: %2</source>
        <translation>실행 요약을 &quot;%1&quot;에 저장하지 못했습니다: %2</translation>
    </message>
    <message>
        <source>Save run summary</source>
        <translation>실행 요약 저장</translation>
    </message>
    <message>
        <source>run</source>
        <comment>suggested file name</comment>
        <translation>실행요약</translation>
    </message>
    <message>
        <source>JSON files (*.json);;All files (*)</source>
        <translation>JSON 파일 (*.json);;모든 파일 (*)</translation>
    </message>
</context>
<context>
    <name>SaveFileName</name>
    <message>
        <source>&quot;%1&quot; already exists.
Do you want to replace it?</source>
        <translation>&quot;%1&quot; 파일이 이미 있습니다.
바꿔 쓰시겠습니까?</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>The settings file &quot;%1&quot; cannot be used: %2</source>
        <translation>설정 파일 &quot;%1&quot;을(를) 사용할 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; cannot be written.</source>
        <translation>설정 파일 &quot;%1&quot;에 쓸 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>StepExplanation</name>
    <message>
        <source>Epoch %1, pattern %2: this pattern is not in the run&apos;s training set.</source>
        <translation>에포크 %1, 패턴 %2: 이 패턴은 이 실행의 학습 패턴에 없습니다.</translation>
    </message>
    <message>
        <source>Epoch %1, pattern %2, target %3.</source>
        <translation>에포크 %1, 패턴 %2, 목표값 %3.</translation>
    </message>
    <message>
        <source>Lit pixels: %1 (%2 of %3).</source>
        <translation>켜진 픽셀: %1 (%3개 중 %2개).</translation>
    </message>
    <message>
        <source>none</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>Weights before the step: all 0, as at the start of every run.</source>
        <translation>이 단계 전의 가중치: 모든 실행의 시작처럼 모두 0입니다.</translation>
    </message>
    <message>
        <source>Weights before the step: those of the previous pattern row.</source>
        <translation>이 단계 전의 가중치: 바로 앞 패턴 행의 가중치입니다.</translation>
    </message>
    <message>
        <source>Weights before the step: not in this trace, the run&apos;s earlier rows are missing.</source>
        <translation>이 단계 전의 가중치: 이 학습 기록에 없습니다. 실행의 앞 행들이 빠져 있습니다.</translation>
    </message>
    <message>
        <source>Output: y = %1</source>
        <translation>출력: y = %1</translation>
    </message>
    <message>
        <source>Output: y = %1, no pixel is lit.</source>
        <translation>출력: y = %1, 켜진 픽셀이 없습니다.</translation>
    </message>
    <message>
        <source>Unlit pixel %1 counts as well: %2, and %3.</source>
        <translation>꺼진 픽셀 %1도 합에 들어갑니다: %2, 그리고 %3.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>오차: %1</translation>
    </message>
    <message>
        <source>Change of each lit pixel&apos;s weight: %1</source>
        <translation>켜진 픽셀마다의 가중치 변화: %1</translation>
    </message>
    <message>
        <source>Unlit pixels: %1, their weights stay as they were.</source>
        <translation>꺼진 픽셀: %1, 가중치는 그대로입니다.</translation>
    </message>
    <message>
        <source>Unlit pixels: %1, so their weights become NAN.</source>
        <translation>꺼진 픽셀: %1, 그래서 가중치가 NAN이 됩니다.</translation>
    </message>
    <message>
        <source>Weights after the step:</source>
        <translation>이 단계 뒤의 가중치:</translation>
    </message>
    <message>
        <source>These numbers do not follow from the training set and rate given for this run.</source>
        <translation>이 수들은 이 실행의 학습 패턴과 학습률로는 나오지 않습니다.</translation>
    </message>
    <message>
        <source>TSS Value: the sum of the squared errors of the epoch&apos;s patterns.</source>
        <translation>TSS Value: 이 에포크에 보여 준 패턴들의 오차 제곱합입니다.</translation>
    </message>
    <message>
        <source>TSS Value of epoch %1: the sum of the squared errors of the epoch&apos;s patterns.</source>
        <translation>에포크 %1의 TSS Value: 이 에포크에 보여 준 패턴들의 오차 제곱합입니다.</translation>
    </message>
    <message>
        <source>The epoch&apos;s pattern rows are not all in this trace, so its sum cannot be written out.</source>
        <translation>이 에포크의 패턴 행이 학습 기록에 다 있지 않아서 합을 풀어 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>The grid shows %1: the TSS reaches the window as a whole number, its fraction cut off, not rounded.</source>
        <translation>표에 보이는 값은 %1입니다. TSS는 정수로 창에 전해지며, 소수 부분은 반올림하지 않고 잘라 냅니다.</translation>
    </message>
    <message>
        <source>The grid shows %1: a TSS of NAN has no whole number, so it shows the largest 32-bit whole number.</source>
        <translation>표에 보이는 값은 %1입니다. NAN인 TSS에는 정수가 없으므로, 가장 큰 32비트 정수를 보여 줍니다.</translation>
    </message>
    <message>
        <source>The grid shows %1: the TSS reaches the window as a 32-bit whole number, and past that range it stays at the largest, 2147483647.</source>
        <translation>표에 보이는 값은 %1입니다. TSS는 32비트 정수로 창에 전해지며, 그 범위를 넘으면 가장 큰 수인 2147483647에 머뭅니다.</translation>
    </message>
    <message>
        <source>This sum does not give the TSS the row shows.</source>
        <translation>이 합은 이 행에 보이는 TSS와 맞지 않습니다.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>결과값</source>
        <translation>결과값</translation>
    </message>
    <message>
        <source>미실시</source>
        <translation>미실시</translation>
    </message>
    <message>
        <source>반복횟수</source>
        <translation>반복횟수</translation>
    </message>
    <message>
        <source>학습가중치</source>
        <translation>학습가중치</translation>
    </message>
    <message>
        <source>여기에 인식코자 하는 비트맵을 그리세요</source>
        <translation>여기에 인식코자 하는 비트맵을 그리세요</translation>
    </message>
    <message>
        <source>학습 하기</source>
        <translation>학습 하기</translation>
    </message>
    <message>
        <source>인식 테스트</source>
        <translation>인식 테스트</translation>
    </message>
    <message>
        <source>Pixel %1, row %2, column %3</source>
        <translation>픽셀 %1, %2행 %3열</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>결과값</translation>
    </message>
</context>
<context>
    <name>TSpeedButton</name>
    <message>
        <source>Value %1</source>
        <translation>값 %1</translation>
    </message>
</context>
<context>
    <name>TSplitter</name>
    <message>
        <source>Splitter</source>
        <translation>분할 막대</translation>
    </message>
    <message>
        <source>Up and Down arrows move the boundary between the controls and the trace</source>
        <translation>위, 아래 화살표 키로 컨트롤과 학습 기록 사이의 경계를 옮깁니다.</translation>
    </message>
</context>
<context>
    <name>TraceCsvSaver</name>
    <message>
        <source>The trace was not saved to &quot;%1&quot;: %2</source>
        <translation>학습 기록을 &quot;%1&quot;에 저장하지 못했습니다: %2</translation>
    </message>
    <message>
        <source>The trace was not saved: the save was cancelled and &quot;%1&quot; was left as it was</source>
        <translation>학습 기록을 저장하지 않았습니다. 저장을 취소했으며 &quot;%1&quot;은(는) 그대로 두었습니다.</translation>
    </message>
    <message>
        <source>1 trace row saved to &quot;%2&quot;</source>
        <translation>학습 기록 1행을 &quot;%2&quot;에 저장했습니다</translation>
    </message>
    <message>
        <source>%1 trace rows saved to &quot;%2&quot;</source>
        <translation>학습 기록 %1행을 &quot;%2&quot;에 저장했습니다</translation>
    </message>
    <message>
        <source>Saving the trace to &quot;%1&quot;…</source>
        <translation>학습 기록을 &quot;%1&quot;에 저장하는 중…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Save trace as CSV</source>
        <translation>학습 기록을 CSV로 저장</translation>
    </message>
    <message>
        <source>Saving the trace as CSV</source>
        <translation>학습 기록을 CSV로 저장하는 중</translation>
    </message>
    <message>
        <source>trace</source>
        <comment>suggested file name</comment>
        <translation>학습기록</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV 파일 (*.csv);;모든 파일 (*)</translation>
    </message>
</context>
<context>
    <name>platform::StringGrid</name>
    <message>
        <source>row %1, column %2: %3</source>
        <translation>%1행 %2열: %3</translation>
    </message>
</context>
</TS>
